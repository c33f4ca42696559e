// The file, record stream, built-in formats, XF list, name loop and close of both versions.
#include "xls/workbook_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"
#include "runtime/storage/storagestream.h"
#include "xls/globals.h"
#include "xls/sheet_base.h"
#include "xls/support/biff_record.h"

namespace {

void show_stop(const std::string& text) { rt::show_error(text); }

// Strips blanks only; tabs and other white space stay. Text made of blanks alone must return
// early, since substr would throw when given npos as its start. For " 42 " first is 1 and the last
// is 2, so two characters are kept.
std::string trimmed(const std::string& as_str) {
  const auto first = as_str.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return as_str.substr(first, as_str.find_last_not_of(' ') - first + 1);
}

// Built-in name codes of the NAME records.
constexpr std::int16_t kPrintArea = 0x06;
constexpr std::int16_t kPrintTitles = 0x07;

// True for empty text as well, so both callers check the length themselves. The plain range
// comparison accepts ASCII digits under every locale.
bool all_digits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

xls::workbook_file::workbook_file(std::uint16_t aui_limit, std::string as_stream,
                                  std::uint16_t aui_last_row, std::uint16_t aui_codepage)
    : iui_limit(aui_limit),
      invo_data(std::make_unique<n_xls_data>()),
      iui_codepage(aui_codepage),
      is_stream(std::move(as_stream)),
      iui_last_row(aui_last_row) {}

xls::workbook_file::~workbook_file() = default;

// The formats are registered before the name is checked, so they exist even when the call fails. A
// failed call leaves istg_doc and ib_fileclosed as they were, so another name can be tried.
std::int16_t xls::workbook_file::of_create(const std::optional<std::string>& as_filename) {
  // The two built-in formats come first, so they always hold XF 15 and 16; a later call
  // finds them registered.
  if (!invo_tmp_format) invo_tmp_format = of_add_format();
  of_reg_format(invo_tmp_format);
  if (!invo_url_format) {
    invo_url_format = of_add_format();
    invo_url_format->of_set_color(std::string("blue"));
    invo_url_format->of_set_underline(1);
  }
  of_reg_format(invo_url_format);

  if (!as_filename || as_filename->empty()) {
    show_stop("File name must be specified");
    return rt::result::failed;
  }
  // ib_fileclosed turns false at the first successful open and of_close does not set it back, so
  // the object accepts no second file, even after it was closed.
  if (!ib_fileclosed) {
    show_stop("Current workbook is not closed");
    return rt::result::failed;
  }
  auto storage = std::make_unique<rt::storagefile>();
  const std::filesystem::path path(*as_filename);
  if ((ib_whole_file ? storage->open_replacing(path) : storage->open_path(path)) < 0) {
    // The reason goes on a line of its own, so that the operator can act on it.
    show_stop("File sharing violation\r\nCannot open the file\r\n" + *as_filename + ": " +
              storage->open_error());
    return rt::result::failed;
  }
  // Ownership passes to the workbook only once the open has succeeded; on the failure path above,
  // the local pointer destroys the storage.
  istg_doc = std::move(storage);
  ib_fileclosed = false;
  return of_set_palette_xl97();
}

std::int16_t xls::workbook_file::of_close() {
  if (ib_fileclosed) return rt::result::done;
  // 0 means that the store has not run, so of_store_workbook has to return a nonzero result, or
  // the next of_close would store again.
  if (ii_store_result == 0) ii_store_result = of_store_workbook();
  return ii_store_result;
}

n_xls_worksheet* xls::workbook_file::of_add_worksheet() { return of_add_worksheet(std::string()); }

std::int16_t xls::workbook_file::of_set_codepage(std::uint16_t aui_codepage) {
  iui_codepage = aui_codepage;
  return rt::result::done;
}

// The cast is unchecked: i must be below the number of sheets, and every sheet must derive from
// sheet_base, which of_adopt_sheet ensures through its parameter type.
xls::sheet_base& xls::workbook_file::of_sheet_base(std::size_t i) const {
  return static_cast<xls::sheet_base&>(*invo_worksheets[i]);
}

// The sheet takes the hyperlink format as it is at this moment, so of_create, which makes that
// format, has to run before sheets that need it are added.
n_xls_worksheet* xls::workbook_file::of_adopt_sheet(std::unique_ptr<xls::sheet_base> anvo_sheet,
                                                    const std::string& as_name) {
  anvo_sheet->invo_url_format = invo_url_format;
  anvo_sheet->invo_workbook = this;
  anvo_sheet->is_worksheetname = as_name;
  ++il_worksheetindex;
  anvo_sheet->ii_index = static_cast<std::uint16_t>(il_worksheetindex);
  // Taken before the move, which empties anvo_sheet. The pointer stays valid when the vector
  // grows, because only the owning pointers are moved, not the sheets.
  n_xls_worksheet* result = anvo_sheet.get();
  invo_worksheets.push_back(std::move(anvo_sheet));
  return result;
}

// Needs the final il_datasize of each sheet, so it belongs after of_close_sheets. With al_offset
// 100 and sizes 40 and 60, the offsets are 100 and 140 and il_biffsize is 200. The sheets must
// later be written in this same order.
void xls::workbook_file::of_place_sheets(std::uint32_t al_offset) {
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    xls::sheet_base& sheet = of_sheet_base(i);
    sheet.il_offset = al_offset;
    al_offset += sheet.il_datasize;
  }
  il_biffsize = al_offset;
}

void xls::workbook_file::of_close_sheets() {
  if (il_worksheetindex == 0) of_add_worksheet();
  if (ii_activesheet == 0 && !invo_worksheets.empty()) of_sheet_base(0).ib_selected = true;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    // Adds to ii_selected without resetting it, so the count is right for a single run. It is
    // complete only after the loop, hence of_store_window1, which stores it, has to come later.
    if (of_sheet_base(i).ib_selected) ++ii_selected;
    of_close_sheet(i);
  }
}

std::int16_t xls::workbook_file::of_write_sheet(std::size_t i, rt::storagestream& astr_book) {
  return of_sheet_base(i).of_write_data(astr_book);
}

std::int16_t xls::workbook_file::of_write_globals(rt::storagestream& astr_book) {
  return invo_data->of_write(astr_book);
}

std::int16_t xls::workbook_file::of_store_ole_file() {
  // The storage is released on every path, so no lock or open file stays behind.
  std::unique_ptr<rt::storagefile> storage = std::move(istg_doc);
  if (!storage) {
    is_write_error = "the file is not open";
    return rt::result::failed;
  }
  rt::storagestream stream;
  if (stream.open(*storage, is_stream) < 0) {
    storage->close();
    is_write_error = "the workbook stream could not be started";
    return rt::result::failed;
  }
  // The globals go first and the sheets follow in list order, as of_place_sheets lays them out. A
  // failure only clears ok: the remaining sheets are still written, and both closes below still
  // run.
  bool ok = of_write_globals(stream) == rt::result::done;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    if (of_write_sheet(i, stream) != rt::result::done) ok = false;
  }
  // The stream is closed before the storage that contains it, and a failure of either close fails
  // the store.
  if (stream.close() < 0) ok = false;
  if (storage->close() < 0) ok = false;
  if (ok) return rt::result::done;
  // Read after the closes, so that an error raised while closing is included.
  is_write_error = storage->write_error();
  // A refusal the storage did not see (a version's own writer) still names a cause.
  if (is_write_error.empty()) is_write_error = std::strerror(EIO);
  return rt::result::failed;
}

// Expects one complete record with its header, since the split works on whole records. A record
// exactly as long as the limit stays whole. The size is taken after the split, so il_datasize
// includes the CONTINUE headers: with a limit of 20, a record of 26 bytes counts as 30.
std::int16_t xls::workbook_file::of_append(const rt::blob& ablb_data) {
  const rt::blob bytes = ablb_data.size() > iui_limit ? of_add_continue(ablb_data) : ablb_data;
  il_datasize += static_cast<std::uint32_t>(bytes.size());
  invo_data->of_append(bytes);
  return rt::result::done;
}

std::int16_t xls::workbook_file::of_append(const rt::blob& ablb_header, const rt::blob& ablb_data) {
  // The parts are joined before the limit is tested; appended one by one, each could pass the test
  // although the whole record is too long.
  return of_append(ablb_header + ablb_data);
}

std::int16_t xls::workbook_file::of_append(const rt::blob& ablb_header, const rt::blob& ablb_data,
                                           const rt::blob& ablb_add_data) {
  return of_append(ablb_header + ablb_data + ablb_add_data);
}

rt::blob xls::workbook_file::of_add_continue(const rt::blob& ablb_data) const {
  return xls::continued(ablb_data, iui_limit);
}

std::int16_t xls::workbook_file::of_store_window1() {
  return of_append(xls::globals::of_window1(ii_activesheet, ii_firstsheet, ii_selected));
}

std::int16_t xls::workbook_file::of_store_1904() {
  return of_append(xls::globals::of_1904(ib_1904));
}

// Font indexes are assigned here, and XF records refer to fonts by index, so this runs before
// of_store_all_xfs. Without a default format, as before of_create, it stores nothing and still
// reports success.
std::int16_t xls::workbook_file::of_store_all_fonts() {
  if (!invo_tmp_format) return rt::result::done;
  for (const rt::blob& record : xls::globals::of_font_records(*invo_tmp_format, invo_formats)) {
    of_append(record);
  }
  return rt::result::done;
}

std::int16_t xls::workbook_file::of_store_all_styles() { return of_store_style(); }

std::int16_t xls::workbook_file::of_store_style() { return of_append(xls::globals::of_style()); }

std::int16_t xls::workbook_file::of_store_palette() {
  return of_append(xls::globals::of_palette(ii_palette));
}

std::int16_t xls::workbook_file::of_store_eof() { return of_append(xls::globals::of_eof()); }

// "007" and " 012 " qualify; "0" is too short, and "0.5" fails on the point.
bool xls::workbook_file::of_is_zero_started_number(const std::string& as_str) {
  const std::string text = trimmed(as_str);
  return text.size() >= 2 && text[0] == '0' && all_digits(text);
}

// " 42 " qualifies; "-1", "1.5" and blank text do not.
bool xls::workbook_file::of_is_number(const std::string& as_str) {
  const std::string text = trimmed(as_str);
  return !text.empty() && all_digits(text);
}

std::int16_t xls::workbook_file::of_store_all_num_formats() {
  std::vector<std::string> texts;
  // text -> 0-based position in texts
  std::unordered_map<std::string, std::size_t> positions;
  for (const auto& format : invo_formats) {
    std::string text = of_num_format_text(*format);
    if (text.empty()) continue;
    // try_emplace copies the text as its key, so text is still intact for the move below. A new
    // text gets the next position and a repeated one finds its old position: "0.0", "yyyy", "0.0"
    // give 0, 1, 0 and so the indexes 164, 165, 164.
    const auto [found, added] = positions.try_emplace(text, texts.size());
    if (added) texts.push_back(std::move(text));
    format->ii_num_format = static_cast<std::int16_t>(found->second + 164);
  }
  // Runs over the vector because the map has no defined order, and the records must follow their
  // indexes.
  for (std::size_t p = 0; p < texts.size(); ++p) {
    of_store_num_format_text(texts[p], static_cast<std::uint16_t>(p + 164));
  }
  return rt::result::done;
}

std::int16_t xls::workbook_file::of_store_all_xfs() {
  if (!invo_tmp_format) return rt::result::done;
  const rt::blob style = invo_tmp_format->of_get_xf("style");
  // These 15 copies fill XF 0 to 14, so the first registered format lands on 15 and the second on
  // 16. The cell records must keep the order of invo_formats, or cells would point at the wrong
  // XF.
  for (int i = 0; i < 15; ++i) of_append(style);
  for (const auto& format : invo_formats) of_append(format->of_get_xf("cell"));
  return rt::result::done;
}

std::int16_t xls::workbook_file::of_store_names() {
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    const xls::sheet_base& sheet = of_sheet_base(i);
    // The first row alone decides whether a sheet has a print area; the other three bounds fall
    // back to 0.
    if (!sheet.ii_print_rowmin) continue;
    of_store_name_short(static_cast<std::uint16_t>(i), kPrintArea, *sheet.ii_print_rowmin,
                        sheet.ii_print_rowmax.value_or(0), sheet.ii_print_colmin.value_or(0),
                        sheet.ii_print_colmax.value_or(0));
  }
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    const xls::sheet_base& sheet = of_sheet_base(i);
    const auto index = static_cast<std::uint16_t>(i);
    // Tested first, because either branch below would also match a sheet with both rows and
    // columns and would drop one of the two. Names carry the 0-based position i, not the sheet's
    // ii_index, which starts at 1.
    if (sheet.ii_title_rowmin && sheet.ii_title_colmin) {
      of_store_name_long(index, kPrintTitles, *sheet.ii_title_rowmin,
                         sheet.ii_title_rowmax.value_or(0),
                         static_cast<std::uint16_t>(*sheet.ii_title_colmin),
                         static_cast<std::uint16_t>(sheet.ii_title_colmax.value_or(0)));
    } else if (sheet.ii_title_rowmin) {
      of_store_name_short(index, kPrintTitles, *sheet.ii_title_rowmin,
                          sheet.ii_title_rowmax.value_or(0), 0, 255);
    } else if (sheet.ii_title_colmin) {
      // Columns alone repeat over the full height, so the range runs from row 0 to the last row
      // the version passed to the constructor.
      of_store_name_short(index, kPrintTitles, 0, iui_last_row, *sheet.ii_title_colmin,
                          sheet.ii_title_colmax.value_or(0));
    }
  }
  return rt::result::done;
}
