// The BIFF8 worksheet: collects cells, row and column settings, merged ranges, view,
// page, print and protection settings and pictures while the export runs, and on
// of_close assembles the sheet's record substream.
//
// What both file versions share lives in xls::sheet_base; this class adds the text
// cells (LABELSST, through the workbook's shared string table), the UTF-16 header and
// footer, the BIFF8 layouts of BOF, DIMENSIONS, WINDOW2 and the page breaks, and the BIFF8
// record order of the close. A closed sheet refuses every further record (-1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text/blob.h"
#include "runtime/text/utf16le.h"
#include "xls/sheet_base.h"

class n_xls_worksheet_v97 : public xls::sheet_base {
 public:
  n_xls_worksheet_v97();
  ~n_xls_worksheet_v97() override;

  using xls::sheet_base::of_set_footer;
  using xls::sheet_base::of_set_header;

  rt::utf16le of_get_name_unicode() override;

  // Header and footer: at most 254 UTF-16 code units; odd byte lengths are refused.
  std::int16_t of_set_header(const std::string& as_header,
                             std::optional<double> ad_margin_head) override;
  std::int16_t of_set_footer(const std::string& as_footer,
                             std::optional<double> ad_margin_foot) override;
  std::int16_t of_set_header(const rt::utf16le& ab_header,
                             std::optional<double> ad_margin_head) override;
  std::int16_t of_set_footer(const rt::utf16le& ab_footer,
                             std::optional<double> ad_margin_foot) override;

  // Completes the substream (head buffer BOF..DIMENSIONS, body ends with EOF): 1; a
  // second call does nothing and returns -1.
  std::int16_t of_close();

  // The sheet name as UTF-16LE; given by the workbook when it adds the sheet.
  rt::utf16le ib_worksheetname;

 private:
  // Text cells (code-page text is converted first): 1, or -2 for a cell outside the sheet.
  std::int16_t text_cell(std::int64_t row, std::int64_t col, const std::string& text,
                         const format_ref& format) override;
  std::int16_t text_cell(std::int64_t row, std::int64_t col, const rt::utf16le& text,
                         const format_ref& format) override;
  std::int16_t write_text(std::int64_t row, std::int64_t col, const rt::utf16le& text,
                          const format_ref& format);
  std::int16_t set_header_text(rt::utf16le& target, double& margin, const rt::utf16le& text,
                               std::optional<double> ad_margin, const char* kind);
  rt::blob bof() const;
  rt::blob dimensions() const;
  rt::blob window2() const;
  rt::blob header_footer(std::uint16_t number, const rt::utf16le& text) const;
  rt::blob pagebreaks(std::uint16_t number, const std::vector<std::uint16_t>& breaks,
                      std::uint16_t span_end) const;

  rt::utf16le ib_text;  // a code-page cell text converted, reused from cell to cell
  rt::utf16le ib_header;
  rt::utf16le ib_footer;
};
