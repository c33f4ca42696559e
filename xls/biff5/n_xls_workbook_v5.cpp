// BIFF5 workbook: file, sheets, record stream, globals assembly and the stream "Book".
#include "xls/biff5/n_xls_workbook_v5.h"

#include <cassert>

#include "runtime/result_codes.h"
#include "runtime/storage/storagestream.h"
#include "xls/biff5/n_xls_worksheet_v5.h"
#include "xls/sheet_limits.h"
#include "xls/support/record_numbers.h"

// Names and creates the sheets of a BIFF5 workbook and, on storing, lays out the globals ahead of
// the sheets' own data. New sheets come from a replaceable factory and are adopted only after
// their name has passed the checks. Storing closes the sheets first, appends the globals records
// in a fixed order, and works out the sheet positions just before the BOUNDSHEET records that need
// them.
n_xls_workbook_v5::n_xls_workbook_v5()
    : xls::workbook_file(2080, "Book", xls::kRowsBiff5 - 1, n_xls_format_v5::of_file_codepage()),
      invo_new_sheet([] { return std::make_unique<n_xls_worksheet_v5>(); }) {}

n_xls_workbook_v5::~n_xls_workbook_v5() = default;

n_xls_worksheet* n_xls_workbook_v5::of_add_worksheet(const std::string& as_worksheetname) {
  // The name is kept in the file's code page; its length is checked in those bytes, its
  // characters on the name as given.
  std::string name = n_xls_format_v5::of_file_text(as_worksheetname);
  if (of_check_sheet_name_length(name.size()) < 0) return nullptr;
  if (of_check_sheet_name_chars(as_worksheetname) < 0) return nullptr;
  // An empty or all-blank name is replaced before the uniqueness test, so the default name is
  // tested too.
  if (name.find_first_not_of(' ') == std::string::npos) name = of_default_sheet_name(is_sheetname);
  if (of_check_sheet_name_unique(is_sheetnames, name) < 0) return nullptr;
  if (!invo_new_sheet) return nullptr;
  std::unique_ptr<xls::workbook_v5_sheet> sheet = invo_new_sheet();
  if (!sheet) return nullptr;

  // Listed only once the sheet exists, so a refused name or a failed factory leaves the list
  // unchanged.
  is_sheetnames.push_back(name);
  return of_adopt_sheet(std::move(sheet), name);
}

n_xls_workbook::format_ref n_xls_workbook_v5::of_add_format() {
  return std::make_shared<n_xls_format_v5>();
}

xls::workbook_v5_sheet& n_xls_workbook_v5::of_sheet(std::size_t i) const {
  return static_cast<xls::workbook_v5_sheet&>(*invo_worksheets[i]);
}

std::int16_t n_xls_workbook_v5::of_close_sheet(std::size_t i) { return of_sheet(i).of_close(); }

std::int16_t n_xls_workbook_v5::of_write_sheet(std::size_t i, rt::storagestream& astr_book) {
  return of_sheet(i).of_write_data(astr_book);
}

std::int16_t n_xls_workbook_v5::of_store_workbook() {
  of_close_sheets();

  of_store_bof(xls::bof::kGlobals);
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
  // Has to follow every other globals record, since it starts from the size so far and adds only
  // the BOUNDSHEETs and EOF.
  of_calc_sheet_offsets();
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    const xls::workbook_v5_sheet& sheet = of_sheet(i);
    of_store_boundsheet(sheet.is_worksheetname, sheet.il_offset);
  }
  of_store_eof();
  assert((invo_worksheets.empty() || of_sheet(0).il_offset == il_datasize) &&
         "the first sheet is not where the globals end");
  return of_store_ole_file();
}

// Each BOUNDSHEET takes 11 bytes (4 header, 4 offset, 2 flags, 1 length) plus its name. With
// "Sheet1" and "Sheet2" the first sheet starts 17 + 17 + 4 = 38 bytes after the current end.
std::int16_t n_xls_workbook_v5::of_calc_sheet_offsets() {
  std::uint32_t offset = il_datasize;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    offset += 11 + static_cast<std::uint32_t>(of_sheet(i).is_worksheetname.size());
  }
  offset += 4;  // EOF
  of_place_sheets(offset);
  return rt::result::done;
}
