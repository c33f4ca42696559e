// The BIFF5 worksheet: collects cells, row and column settings, merged ranges, view,
// page, print and protection settings and pictures while the export runs, and on
// of_close assembles the sheet's record substream for the stream "Book".
//
// What both file versions share lives in xls::sheet_base (through the workbook's sheet
// type); this class adds the text cells (LABEL, code-page bytes cut to 255), the code-page
// header and footer (254 bytes at most), the BIFF5 layouts of BOF, DIMENSIONS, WINDOW2 and
// the page breaks, the sheet's own EXTERNCOUNT and EXTERNSHEET records and the BIFF5 record
// order of the close. A BIFF5 sheet holds rows 0 to 16383 and columns 0 to 255; records
// longer than 2080 bytes continue in CONTINUE records. A closed sheet refuses every
// further record (-1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text/blob.h"
#include "xls/biff5/workbook_v5_sheet.h"

class n_xls_worksheet_v5 : public xls::workbook_v5_sheet {
 public:
  n_xls_worksheet_v5();
  ~n_xls_worksheet_v5() override;

  using xls::sheet_base::of_set_footer;
  using xls::sheet_base::of_set_header;

  // Code-page text of at most 254 bytes in the file's code page; longer is refused with a
  // message (-1).
  std::int16_t of_set_header(const std::string& as_header,
                             std::optional<double> ad_margin_head) override;
  std::int16_t of_set_footer(const std::string& as_footer,
                             std::optional<double> ad_margin_foot) override;

  // The name as the file holds it, in the program's code page (the sheet keeps it in the
  // file's code page).
  std::string of_get_name() override;

  // Completes the substream (head buffer BOF..DIMENSIONS, body ends with EOF): 1; a
  // second call does nothing and returns -1.
  std::int16_t of_close() override;

  static constexpr std::size_t il_xls_strmax = 255;  // LABEL text bytes
  static constexpr std::size_t il_max_header = 254;  // HEADER / FOOTER text bytes

 private:
  // Text cells as LABEL: line breaks normalised, cut to 255 bytes at a character boundary;
  // 1, or -2 for a cell outside the sheet (nothing written). UTF-16LE text is converted to
  // code-page text first.
  std::int16_t text_cell(std::int64_t row, std::int64_t col, const std::string& text,
                         const format_ref& format) override;
  std::int16_t text_cell(std::int64_t row, std::int64_t col, const rt::utf16le& text,
                         const format_ref& format) override;
  std::int16_t write_text(std::int64_t row, std::int64_t col, const std::string& text,
                          const format_ref& format);
  std::int16_t set_header_text(std::string& target, double& margin, const std::string& text,
                               std::optional<double> ad_margin, const char* kind);
  rt::blob bof() const;
  rt::blob dimensions() const;
  rt::blob externsheet(const n_xls_worksheet& sheet) const;
  rt::blob window2() const;
  static rt::blob header_footer(std::uint16_t number, const std::string& text);
  static rt::blob pagebreaks(std::uint16_t number, const std::vector<std::uint16_t>& breaks);

  std::string is_header;
  std::string is_footer;
};
