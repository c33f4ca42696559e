// BIFF8 workbook: file, sheets, shared strings, globals assembly and the stream.
#include "xls/biff8/n_xls_workbook_v97.h"

#include <cassert>

#include "runtime/result_codes.h"
#include "runtime/storage/storagestream.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/sheet_limits.h"
#include "xls/support/record_numbers.h"

// Builds a BIFF8 file by buffering the globals records, counting their bytes in il_datasize, and
// handing buffers and string table to the stream at the end. Sheets and their names are added in
// step, and texts go into the shared string table until the store begins. of_store_workbook closes
// the sheets first, because their sizes decide the offsets that the globals must state. The string
// table is only counted at that stage; of_write_globals later writes it between the two halves of
// the globals.
n_xls_workbook_v97::n_xls_workbook_v97()
    : xls::workbook_file(8224, "Workbook", xls::kRowsBiff8 - 1, 1252),
      invo_sst(std::make_unique<n_cst_sst>()) {
  ii_biff_version = xls::bof::kBiff8;
}

n_xls_workbook_v97::~n_xls_workbook_v97() = default;

std::uint32_t n_xls_workbook_v97::ue_add_string(const std::string& as_value) {
  return invo_sst->of_add_string(as_value);
}

std::uint32_t n_xls_workbook_v97::ue_add_unicode(const rt::utf16le& ab_string) {
  return invo_sst->of_add_string(ab_string);
}

std::int16_t n_xls_workbook_v97::of_create(const std::optional<std::string>& as_filename) {
  const std::int16_t result = xls::workbook_file::of_create(as_filename);
  // The optional is read only after success.
  if (result == rt::result::done) is_filename = *as_filename;
  return result;
}

n_xls_worksheet* n_xls_workbook_v97::of_add_worksheet(const std::string& as_worksheetname) {
  return of_add_worksheet(invo_sub.to_unicode(as_worksheetname));
}

// The checks run before anything is stored, so a refused name returns nullptr and leaves the
// workbook's list of names as it was.
n_xls_worksheet* n_xls_workbook_v97::of_add_worksheet(const rt::utf16le& ab_worksheetname) {
  // Whole code units only: the sheet list carries whole characters, so a stray odd byte
  // must not make two names that the file shows alike count as different.
  rt::utf16le name(ab_worksheetname.bytes().mid(0, ab_worksheetname.units() * 2));
  std::string ls_name = invo_sub.to_ansi(name, 0, '_');
  if (of_check_sheet_name_length(name.units()) < 0) return nullptr;
  if (of_check_sheet_name_chars(name) < 0) return nullptr;
  // An empty name or one of spaces alone gets the default name, which then passes through the
  // uniqueness check like a given one.
  if (ls_name.find_first_not_of(' ') == std::string::npos) {
    name = invo_sub.to_unicode(of_default_sheet_name(is_sheetname));
    ls_name = invo_sub.to_ansi(name, 0, '_');
  }
  if (of_check_sheet_name_unique(ib_sheetnames, name) < 0) return nullptr;

  auto sheet = std::make_unique<n_xls_worksheet_v97>();
  sheet->ib_worksheetname = name;
  // ib_sheetnames and invo_worksheets are read with the same index when the BOUNDSHEET records are
  // stored, so each name must go in together with its sheet.
  ib_sheetnames.push_back(name);
  return of_adopt_sheet(std::move(sheet), ls_name);
}

n_xls_workbook::format_ref n_xls_workbook_v97::of_add_format() {
  return std::make_shared<n_xls_format_v97>();
}

n_xls_worksheet_v97& n_xls_workbook_v97::of_sheet(std::size_t i) const {
  return static_cast<n_xls_worksheet_v97&>(*invo_worksheets[i]);
}

std::int16_t n_xls_workbook_v97::of_close_sheet(std::size_t i) { return of_sheet(i).of_close(); }

// The order of the calls is the order of the records in the file, and several steps rely on
// earlier ones: EXTSST needs the buckets built while the SST is counted, and the sheet offsets
// need the size of everything before the first BOUNDSHEET.
std::int16_t n_xls_workbook_v97::of_store_workbook() {
  of_close_sheets();
  // Every text is in: the lookup of duplicates is no longer needed.
  invo_sst->of_release_lookup();

  of_store_bof(xls::bof::kGlobals);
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
  // Checks that the sizes predicted by of_calc_sheet_offsets match the bytes the later steps
  // really counted.
  assert((invo_worksheets.empty() || of_sheet(0).il_offset == il_datasize) &&
         "the first sheet is not where the globals end");
  return of_store_ole_file();
}

std::int16_t n_xls_workbook_v97::of_calc_sheet_offsets() {
  std::uint32_t offset = il_datasize;
  for (const auto& name : ib_sheetnames) {
    // A BOUNDSHEET is a 4-byte header, 4 bytes of offset, 2 of options, 1 of length and 1 of text
    // flags, then 2 bytes per unit: "Sheet1" takes 12 + 12 = 24.
    offset += 12 + 2 * static_cast<std::uint32_t>(name.units());
  }
  offset += of_get_externs_size();
  offset += of_get_names_size() + 4;  // NAME records and EOF
  of_place_sheets(offset);
  return rt::result::done;
}

// Puts the whole table into the globals buffer as one blob, whereas of_defer_sst counts it and
// leaves the bytes for later.
std::int16_t n_xls_workbook_v97::of_store_sst(std::uint32_t al_offset) {
  const rt::blob bytes = invo_sst->of_get_sst(al_offset);
  il_datasize += static_cast<std::uint32_t>(bytes.size());
  invo_data->of_append(bytes);
  return rt::result::done;
}

void n_xls_workbook_v97::of_defer_sst(std::uint32_t al_offset) {
  bool ok = true;
  // An empty writer makes this pass count without output.
  il_datasize += invo_sst->of_write_sst(al_offset, {}, ok);  // counts, builds the buckets
  // Records stored from here on go into a fresh buffer, while il_datasize keeps counting across
  // both, so it remains the position in the stream.
  invo_data_head = std::move(invo_data);
  invo_data = std::make_unique<n_xls_data>();
  il_sst_offset = al_offset;
}

std::int16_t n_xls_workbook_v97::of_store_extsst() {
  const rt::blob bytes = invo_sst->of_get_extsst();
  il_datasize += static_cast<std::uint32_t>(bytes.size());
  invo_data->of_append(bytes);
  return rt::result::done;
}

// A failed part does not stop the ones after it, but the result is then failed. The first buffer
// is released as soon as it is written, before the strings follow.
std::int16_t n_xls_workbook_v97::of_write_globals(rt::storagestream& astr_book) {
  bool ok = true;
  if (invo_data_head) {
    ok = invo_data_head->of_write(astr_book) == rt::result::done;
    invo_data_head.reset();
  }
  if (il_sst_offset) {
    bool written = true;
    // The table is written with the offset it was counted at, so that its layout matches the size
    // and the EXTSST positions already stored.
    invo_sst->of_write_sst(
        *il_sst_offset,
        [&astr_book](const std::uint8_t* data, std::size_t size) {
          return astr_book.write(data, size) == static_cast<long>(size);
        },
        written);
    if (!written) ok = false;
    il_sst_offset.reset();
  }
  if (invo_data->of_write(astr_book) != rt::result::done) ok = false;
  return ok ? rt::result::done : rt::result::failed;
}

// With a limit of 8224, a length of 8224 is returned unchanged, 8225 becomes 8229 with one
// CONTINUE header, and 20000 leaves a rest of 11776, which needs two headers and gives 20008.
std::uint32_t n_xls_workbook_v97::of_appended_size(std::uint32_t al_length) const {
  if (al_length <= iui_limit) return al_length;
  // The first piece takes iui_limit bytes; every further piece of up to iui_limit bytes
  // gets a CONTINUE header of its own.
  const std::uint32_t rest = al_length - iui_limit;
  return al_length + 4 * ((rest + iui_limit - 1) / iui_limit);
}
