// What the BIFF5 workbook needs of each of its sheets: the fields it sets when it makes
// the sheet and reads when it writes the globals, and the two steps of the close.
//
// The BIFF5 worksheet derives from this class; the workbook holds its sheets as this
// type and makes them through its sheet factory.
#pragma once

#include <cstdint>

#include "xls/sheet_base.h"
#include "xls/sheet_limits.h"

class n_xls_workbook;

namespace rt {
class storagestream;
}

namespace xls {

class workbook_v5_sheet : public xls::sheet_base {
 public:
  // A BIFF5 sheet: rows 0 to 16383, records continued beyond 2080 bytes.
  workbook_v5_sheet() : xls::sheet_base(xls::kRowsBiff5, 2080) {}

  // Completes the sheet's records (BOF first, EOF last); il_datasize is final afterwards.
  virtual std::int16_t of_close() = 0;
  // Writes the sheet's records into the stream: 1, or -1 when a write failed.
  virtual std::int16_t of_write_data(rt::storagestream& astr_book) {
    return xls::sheet_base::of_write_data(astr_book);
  }
  // The fields the workbook sets and reads (ii_index, invo_workbook, invo_url_format,
  // ib_selected, il_offset, il_datasize, the print area and print titles) are the base's.
};

}  // namespace xls
