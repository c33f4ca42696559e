// BIFF8 workbook: file, sheets, shared strings, globals assembly and the stream.
#include "xls/biff8/n_xls_workbook_v97.h"

#include "runtime/message/message_sink.h"
#include "runtime/storage/storagestream.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/n_xls_globals.h"

namespace {

void show_stop(const char* text) { rt::show_message("Error", text, rt::icon::stopsign); }
}  // namespace

n_xls_workbook_v97::n_xls_workbook_v97()
    : invo_data(std::make_unique<n_xls_data>()), invo_sst(std::make_unique<n_cst_sst>()) {
  ii_biff_version = 0x0600;
}

n_xls_workbook_v97::~n_xls_workbook_v97() = default;

std::uint32_t n_xls_workbook_v97::ue_add_string(const std::string& as_value) {
  return invo_sst->of_add_string(as_value);
}

std::uint32_t n_xls_workbook_v97::ue_add_unicode(const rt::utf16le& ab_string) {
  return invo_sst->of_add_string(ab_string);
}

std::int16_t n_xls_workbook_v97::of_create(const std::optional<std::string>& as_filename) {
  // The two built-in formats come first, so they always hold XF 15 and 16; a later call
  // finds them registered.
  if (!invo_tmp_format) invo_tmp_format = std::make_shared<n_xls_format_v97>();
  of_reg_format(invo_tmp_format);
  if (!invo_url_format) {
    invo_url_format = std::static_pointer_cast<n_xls_format_v97>(of_add_format());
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
  is_filename = *as_filename;
  ib_fileclosed = false;
  return of_set_palette_xl97();
}

std::int16_t n_xls_workbook_v97::of_close() {
  if (ib_fileclosed) return 1;
  if (ii_store_result == 0) ii_store_result = of_store_workbook();
  return ii_store_result;
}

n_xls_worksheet* n_xls_workbook_v97::of_add_worksheet() { return of_add_worksheet(std::string()); }

n_xls_worksheet* n_xls_workbook_v97::of_add_worksheet(const std::string& as_worksheetname) {
  return of_add_worksheet(invo_sub.to_unicode(as_worksheetname));
}

n_xls_worksheet* n_xls_workbook_v97::of_add_worksheet(const rt::utf16le& ab_worksheetname) {
  // Whole code units only: the sheet list carries whole characters, so a stray odd byte
  // must not make two names that the file shows alike count as different.
  rt::utf16le name(ab_worksheetname.bytes().mid(0, ab_worksheetname.units() * 2));
  std::string ls_name = invo_sub.to_ansi(name, 0, '_');
  if (of_check_sheet_name_length(name.units()) < 0) return nullptr;
  if (of_check_sheet_name_chars(name) < 0) return nullptr;
  if (ls_name.find_first_not_of(' ') == std::string::npos) {
    name = invo_sub.to_unicode(of_default_sheet_name(is_sheetname));
    ls_name = invo_sub.to_ansi(name, 0, '_');
  }
  for (const auto& existing : ib_sheetnames) {
    if (existing == name) {
      of_show_duplicate_sheet_name();
      return nullptr;
    }
  }

  auto sheet = std::make_unique<n_xls_worksheet_v97>();
  sheet->invo_url_format = invo_url_format;
  sheet->invo_workbook = this;
  sheet->ib_worksheetname = name;
  sheet->is_worksheetname = ls_name;
  ++il_worksheetindex;
  sheet->ii_index = static_cast<std::uint16_t>(il_worksheetindex);
  ib_sheetnames.push_back(name);
  n_xls_worksheet* result = sheet.get();
  invo_worksheets.push_back(std::move(sheet));
  return result;
}

n_xls_workbook::format_ref n_xls_workbook_v97::of_add_format() {
  return std::make_shared<n_xls_format_v97>();
}

std::int16_t n_xls_workbook_v97::of_set_codepage(std::uint16_t aui_codepage) {
  iui_codepage = aui_codepage;
  return 1;
}

n_xls_worksheet_v97& n_xls_workbook_v97::of_sheet(std::size_t i) const {
  return static_cast<n_xls_worksheet_v97&>(*invo_worksheets[i]);
}

std::int16_t n_xls_workbook_v97::of_store_workbook() {
  if (il_worksheetindex == 0) of_add_worksheet();
  if (ii_activesheet == 0 && !invo_worksheets.empty()) of_sheet(0).ib_selected = true;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    n_xls_worksheet_v97& sheet = of_sheet(i);
    if (sheet.ib_selected) ++ii_selected;
    sheet.of_close();
  }
  // Every text is in: the lookup of duplicates is no longer needed.
  invo_sst->of_release_lookup();

  of_store_bof(0x0005);
  of_store_codepage();
  of_store_window1();
  of_store_1904();
  of_store_all_fonts();
  of_store_all_num_formats();
  of_store_all_xfs();
  of_store_all_styles();
  of_store_palette();
  of_defer_sst(il_datasize);
  of_store_extsst();
  of_calc_sheet_offsets();
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    of_store_boundsheet(ib_sheetnames[i], of_sheet(i).il_offset);
  }
  of_store_externs();
  of_store_names();
  of_store_eof();
  return of_store_ole_file();
}

std::int16_t n_xls_workbook_v97::of_calc_sheet_offsets() {
  std::uint32_t offset = il_datasize;
  for (const auto& name : ib_sheetnames) {
    offset += 12 + 2 * static_cast<std::uint32_t>(name.units());
  }
  offset += of_get_externs_size();
  offset += of_get_names_size() + 4;  // NAME records and EOF
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    n_xls_worksheet_v97& sheet = of_sheet(i);
    sheet.il_offset = offset;
    offset += sheet.il_datasize;
  }
  il_biffsize = offset;
  return 1;
}

std::int16_t n_xls_workbook_v97::of_store_sst(std::uint32_t al_offset) {
  const rt::blob bytes = invo_sst->of_get_sst(al_offset);
  il_datasize += static_cast<std::uint32_t>(bytes.size());
  invo_data->of_append(bytes);
  return 1;
}

void n_xls_workbook_v97::of_defer_sst(std::uint32_t al_offset) {
  bool ok = true;
  il_datasize += invo_sst->of_write_sst(al_offset, {}, ok);  // counts, builds the buckets
  invo_data_head = std::move(invo_data);
  invo_data = std::make_unique<n_xls_data>();
  il_sst_offset = al_offset;
}

std::int16_t n_xls_workbook_v97::of_store_extsst() {
  const rt::blob bytes = invo_sst->of_get_extsst();
  il_datasize += static_cast<std::uint32_t>(bytes.size());
  invo_data->of_append(bytes);
  return 1;
}

std::int16_t n_xls_workbook_v97::of_store_ole_file() {
  // The storage is released on every path, so no lock or open file stays behind.
  std::unique_ptr<rt::storagefile> storage = std::move(istg_doc);
  if (!storage) return -1;
  rt::storagestream stream;
  if (stream.open(*storage, "Workbook") < 0) {
    storage->close();
    return -1;
  }
  bool ok = true;
  if (invo_data_head) {
    ok = invo_data_head->of_write(stream) == 1;
    invo_data_head.reset();
  }
  if (il_sst_offset) {
    bool written = true;
    invo_sst->of_write_sst(
        *il_sst_offset,
        [&stream](const std::uint8_t* data, std::size_t size) {
          return stream.write(data, size) == static_cast<long>(size);
        },
        written);
    if (!written) ok = false;
    il_sst_offset.reset();
  }
  if (invo_data->of_write(stream) != 1) ok = false;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    if (of_sheet(i).of_write_data(stream) != 1) ok = false;
  }
  if (stream.close() < 0) ok = false;
  if (storage->close() < 0) ok = false;
  return ok ? 1 : -1;
}

std::int16_t n_xls_workbook_v97::of_append(const rt::blob& ablb_data) {
  const rt::blob bytes = ablb_data.size() > iui_limit ? of_add_continue(ablb_data) : ablb_data;
  il_datasize += static_cast<std::uint32_t>(bytes.size());
  invo_data->of_append(bytes);
  return 1;
}

std::int16_t n_xls_workbook_v97::of_append(const rt::blob& ablb_header, const rt::blob& ablb_data) {
  return of_append(ablb_header + ablb_data);
}

std::int16_t n_xls_workbook_v97::of_append(const rt::blob& ablb_header, const rt::blob& ablb_data,
                                           const rt::blob& ablb_add_data) {
  return of_append(ablb_header + ablb_data + ablb_add_data);
}

std::uint32_t n_xls_workbook_v97::of_appended_size(std::uint32_t al_length) const {
  if (al_length <= iui_limit) return al_length;
  // The first piece takes iui_limit bytes; every further piece of up to iui_limit bytes
  // gets a CONTINUE header of its own.
  const std::uint32_t rest = al_length - iui_limit;
  return al_length + 4 * ((rest + iui_limit - 1) / iui_limit);
}

rt::blob n_xls_workbook_v97::of_add_continue(const rt::blob& ablb_data) const {
  return n_xls_globals::of_add_continue(ablb_data, iui_limit);
}
