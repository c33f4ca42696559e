// The BIFF5 workbook: opens the compound document file, names and makes the sheets,
// keeps the palette and the code page, and on of_close writes the stream "Book": the
// globals substream, then every sheet's substream in sheet order.
//
// Texts (sheet names, font names, number formats) come in the program's code page and are
// written in the file's code page (n_xls_format_v5::of_file_codepage: 936 for GB18030, one
// "?" per character 936 lacks); CODEPAGE names that code page, taken when the workbook is
// made, so that readers show them. Record
// sizes are counted as records are appended, so every sheet's BOF offset is known before
// its BOUNDSHEET record. One object writes one file; of_close stores once and releases
// the file (and its lock) whatever happens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text/blob.h"
#include "xls/biff5/n_xls_format_v5.h"
#include "xls/biff5/workbook_v5_sheet.h"
#include "xls/support/n_xls_data.h"
#include "xls/workbook_file.h"

class n_xls_workbook_v5 : public xls::workbook_file {
 public:
  // Makes one new, empty sheet of this workbook.
  using sheet_factory = std::function<std::unique_ptr<xls::workbook_v5_sheet>()>;

  n_xls_workbook_v5();
  ~n_xls_workbook_v5() override;

  using xls::workbook_file::of_add_worksheet;

  n_xls_worksheet* of_add_worksheet(const std::string& as_worksheetname) override;
  format_ref of_add_format() override;

  // Globals assembly.
  std::int16_t of_store_workbook() override;
  std::int16_t of_calc_sheet_offsets();

  // Globals records.
  std::int16_t of_store_bof(std::uint16_t ai_type);
  std::int16_t of_store_codepage();
  std::int16_t of_store_externs();
  std::int16_t of_store_externcount(std::uint16_t ai_cxals);
  std::int16_t of_store_externsheet(const std::string& as_sheetname);
  // A text beyond 255 bytes is cut at a character boundary.
  std::int16_t of_store_num_format(const std::string& as_format, std::uint16_t ai_index);
  std::int16_t of_store_boundsheet(const std::string& as_sheetname, std::uint32_t al_offset);

  // Built-in names of print areas and print titles.
  std::int16_t of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                   std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                   std::int16_t ai_colmin, std::int16_t ai_colmax) override;
  std::int16_t of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                  std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                  std::uint16_t ai_colmin, std::uint16_t ai_colmax) override;

  // The sheet at 0-based position i.
  xls::workbook_v5_sheet& of_sheet(std::size_t i) const;

  // Makes the sheets: the BIFF5 worksheet unless another factory is given (tests).
  sheet_factory invo_new_sheet;
  std::vector<std::string> is_sheetnames;  // name of each sheet, in sheet order

 protected:
  std::int16_t of_close_sheet(std::size_t i) override;
  std::string of_num_format_text(const n_xls_format& anvo_format) const override;
  std::int16_t of_store_num_format_text(const std::string& as_text,
                                        std::uint16_t ai_index) override;
  std::int16_t of_write_sheet(std::size_t i, rt::storagestream& astr_book) override;
};
