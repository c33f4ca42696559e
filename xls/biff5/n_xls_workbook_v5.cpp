// BIFF5 workbook: file, sheets, record stream, globals assembly and the stream "Book".
#include "xls/biff5/n_xls_workbook_v5.h"

#include "runtime/message/message_sink.h"
#include "runtime/storage/storagestream.h"
#include "runtime/text/codepage.h"
#include "xls/n_xls_globals.h"
#include "xls/biff5/n_xls_worksheet_v5.h"

namespace {

void show_stop(const char* text) { rt::show_message("Error", text, rt::icon::stopsign); }

}  // namespace

n_xls_workbook_v5::n_xls_workbook_v5()
    : invo_new_sheet([] { return std::make_unique<n_xls_worksheet_v5>(); }),
      iui_codepage(rt::ansi_codepage()),
      invo_data(std::make_unique<n_xls_data>()) {}

n_xls_workbook_v5::~n_xls_workbook_v5() = default;

std::int16_t n_xls_workbook_v5::of_create(const std::optional<std::string>& as_filename) {
  // The two built-in formats come first, so they always hold XF 15 and 16; a later call
  // finds them registered.
  if (!invo_tmp_format) invo_tmp_format = std::make_shared<n_xls_format_v5>();
  of_reg_format(invo_tmp_format);
  if (!invo_url_format) {
    invo_url_format = std::static_pointer_cast<n_xls_format_v5>(of_add_format());
    invo_url_format->of_set_color(std::string("blue"));
    invo_url_format->of_set_underline(1);
  }
  of_reg_format(invo_url_format);

  if (!as_filename || as_filename->empty()) {
    show_stop("File name must be specified");
    return -1;
  }
  if (!ib_fileclosed) {
    show_stop("Current workbook is not closed");
    return -1;
  }
  auto storage = std::make_unique<rt::storagefile>();
  if (storage->open(*as_filename) < 0) {
    show_stop("File sharing violation\r\nCannot open the file");
    return -1;
  }
  istg_doc = std::move(storage);
  ib_fileclosed = false;
  return of_set_palette_xl97();
}

std::int16_t n_xls_workbook_v5::of_close() {
  if (ib_fileclosed) return 1;
  if (ii_store_result == 0) ii_store_result = of_store_workbook();
  return ii_store_result;
}

n_xls_worksheet* n_xls_workbook_v5::of_add_worksheet() { return of_add_worksheet(std::string()); }

n_xls_worksheet* n_xls_workbook_v5::of_add_worksheet(const std::string& as_worksheetname) {
  // Length and characters are checked on the name as given, the length in code-page bytes.
  if (of_check_sheet_name_length(as_worksheetname.size()) < 0) return nullptr;
  if (of_check_sheet_name_chars(as_worksheetname) < 0) return nullptr;
  std::string name = as_worksheetname;
  if (name.find_first_not_of(' ') == std::string::npos) name = of_default_sheet_name(is_sheetname);
  for (const auto& existing : is_sheetnames) {
    if (existing == name) {
      of_show_duplicate_sheet_name();
      return nullptr;
    }
  }
  if (!invo_new_sheet) return nullptr;
  std::unique_ptr<n_xls_workbook_v5_sheet> sheet = invo_new_sheet();
  if (!sheet) return nullptr;

  sheet->invo_url_format = invo_url_format;
  sheet->invo_workbook = this;
  sheet->is_worksheetname = name;
  ++il_worksheetindex;
  sheet->ii_index = static_cast<std::uint16_t>(il_worksheetindex);
  is_sheetnames.push_back(name);
  n_xls_worksheet* result = sheet.get();
  invo_worksheets.push_back(std::move(sheet));
  return result;
}

n_xls_workbook::format_ref n_xls_workbook_v5::of_add_format() {
  return std::make_shared<n_xls_format_v5>();
}

std::int16_t n_xls_workbook_v5::of_set_codepage(std::uint16_t aui_codepage) {
  iui_codepage = aui_codepage;
  return 1;
}

n_xls_workbook_v5_sheet& n_xls_workbook_v5::of_sheet(std::size_t i) const {
  return static_cast<n_xls_workbook_v5_sheet&>(*invo_worksheets[i]);
}

std::int16_t n_xls_workbook_v5::of_store_workbook() {
  if (il_worksheetindex == 0) of_add_worksheet();
  if (ii_activesheet == 0 && !invo_worksheets.empty()) of_sheet(0).ib_selected = true;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    n_xls_workbook_v5_sheet& sheet = of_sheet(i);
    if (sheet.ib_selected) ++ii_selected;
    sheet.of_close();
  }

  of_store_bof(0x0005);
  of_store_codepage();
  of_store_externs();
  of_store_names();
  of_store_window1();
  of_store_1904();
  of_store_all_fonts();
  of_store_all_num_formats();
  of_store_all_xfs();
  of_store_all_styles();
  of_store_palette();
  of_calc_sheet_offsets();
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    const n_xls_workbook_v5_sheet& sheet = of_sheet(i);
    of_store_boundsheet(sheet.is_worksheetname, sheet.il_offset);
  }
  of_store_eof();
  return of_store_ole_file();
}

std::int16_t n_xls_workbook_v5::of_calc_sheet_offsets() {
  std::uint32_t offset = il_datasize;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    offset += 11 + static_cast<std::uint32_t>(of_sheet(i).is_worksheetname.size());
  }
  offset += 4;  // EOF
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    n_xls_workbook_v5_sheet& sheet = of_sheet(i);
    sheet.il_offset = offset;
    offset += sheet.il_datasize;
  }
  il_biffsize = offset;
  return 1;
}

std::int16_t n_xls_workbook_v5::of_store_ole_file() {
  // The storage is released on every path, so no lock or open file stays behind.
  std::unique_ptr<rt::storagefile> storage = std::move(istg_doc);
  if (!storage) return -1;
  rt::storagestream stream;
  if (stream.open(*storage, "Book") < 0) {
    storage->close();
    return -1;
  }
  bool ok = invo_data->of_write(stream) == 1;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    if (of_sheet(i).of_write_data(stream) != 1) ok = false;
  }
  if (stream.close() < 0) ok = false;
  if (storage->close() < 0) ok = false;
  return ok ? 1 : -1;
}

std::int16_t n_xls_workbook_v5::of_append(const rt::blob& ablb_data) {
  const rt::blob bytes = ablb_data.size() > iui_limit ? of_add_continue(ablb_data) : ablb_data;
  il_datasize += static_cast<std::uint32_t>(bytes.size());
  invo_data->of_append(bytes);
  return 1;
}

std::int16_t n_xls_workbook_v5::of_append(const rt::blob& ablb_header, const rt::blob& ablb_data) {
  return of_append(ablb_header + ablb_data);
}

std::int16_t n_xls_workbook_v5::of_append(const rt::blob& ablb_header, const rt::blob& ablb_data,
                                          const rt::blob& ablb_add_data) {
  return of_append(ablb_header + ablb_data + ablb_add_data);
}

rt::blob n_xls_workbook_v5::of_add_continue(const rt::blob& ablb_data) const {
  return n_xls_globals::of_add_continue(ablb_data, iui_limit);
}
