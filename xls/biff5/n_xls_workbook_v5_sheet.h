// What the BIFF5 workbook needs of each of its sheets: the fields it sets when it makes
// the sheet and reads when it writes the globals, and the two steps of the close.
//
// The BIFF5 worksheet derives from this class; the workbook holds its sheets as this
// type and makes them through its sheet factory.
#pragma once

#include <cstdint>
#include <optional>

#include "xls/n_xls_worksheet.h"

class n_xls_workbook;

namespace rt {
class storagestream;
}

class n_xls_workbook_v5_sheet : public n_xls_worksheet {
 public:
  // Completes the sheet's records (BOF first, EOF last); il_datasize is final afterwards.
  virtual std::int16_t of_close() = 0;
  // Writes the sheet's records into the stream: 1, or -1 when a write failed.
  virtual std::int16_t of_write_data(rt::storagestream& astr_book) = 0;

  // Set by the workbook when it makes the sheet.
  std::uint16_t ii_index = 0;               // 1-based position in the workbook
  n_xls_workbook* invo_workbook = nullptr;  // the workbook's format registry and tabs
  format_ref invo_url_format;               // the workbook's hyperlink format

  bool ib_selected = false;       // the tab is selected (the workbook selects sheet 1)
  std::uint32_t il_offset = 0;    // stream offset of the sheet's BOF, set by the workbook
  std::uint32_t il_datasize = 0;  // bytes of all the sheet's records

  // Print area and print titles (0-based rows and columns); unset = not given.
  std::optional<std::uint16_t> ii_print_rowmin;
  std::optional<std::uint16_t> ii_print_rowmax;
  std::optional<std::int16_t> ii_print_colmin;
  std::optional<std::int16_t> ii_print_colmax;
  std::optional<std::uint16_t> ii_title_rowmin;
  std::optional<std::uint16_t> ii_title_rowmax;
  std::optional<std::int16_t> ii_title_colmin;
  std::optional<std::int16_t> ii_title_colmax;
};
