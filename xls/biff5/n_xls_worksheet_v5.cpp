// The BIFF5 worksheet: LABEL cells in code-page text, code-page header and footer, the
// sheet's external sheet records and the BIFF5 layouts of BOF, DIMENSIONS, WINDOW2 and the
// page breaks, put together in the BIFF5 record order on close; the rest is the shared
// sheet's.
#include "xls/biff5/n_xls_worksheet_v5.h"

#include <algorithm>
#include <cassert>

#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"
#include "runtime/text/codepage.h"
#include "xls/biff5/n_xls_format_v5.h"
#include "xls/n_xls_workbook.h"
#include "xls/sheet_records.h"
#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace rec = xls::sheet_records;
namespace rn = xls::record_number;

namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

n_xls_worksheet_v5::n_xls_worksheet_v5() = default;

n_xls_worksheet_v5::~n_xls_worksheet_v5() = default;

// ---- text cells -------------------------------------------------------------------------

std::int16_t n_xls_worksheet_v5::write_text(std::int64_t row, std::int64_t col,
                                            const std::string& text, const format_ref& format) {
  if (is_closed()) return rt::result::failed;
  // Line breaks as the spreadsheet's own, in the file's code page, then at most 255 bytes,
  // never half a character.
  const std::string prepared = n_xls_format_v5::of_cut_text(
      n_xls_format_v5::of_file_text(invo_sub.of_str2xls(text)), il_xls_strmax);
  // The format is registered even for a cell that is then refused.
  const std::uint16_t xf = rec::xf_field(
      of_xf(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col), format));
  if (of_check_dimensions(row, col) != rt::result::done) return rt::result::outside_sheet;
  return of_append_data(xls::biff_record(rn::kLabel, ib_scratch)
                            .v(static_cast<std::uint16_t>(row))
                            .v(static_cast<std::uint16_t>(col))
                            .v(xf)
                            .v(static_cast<std::uint32_t>(prepared.size()))
                            .raw(bytes_of(prepared))
                            .finish());
}

std::int16_t n_xls_worksheet_v5::text_cell(std::int64_t row, std::int64_t col,
                                           const std::string& text, const format_ref& format) {
  return write_text(row, col, text, format);
}

std::int16_t n_xls_worksheet_v5::text_cell(std::int64_t row, std::int64_t col,
                                           const rt::utf16le& text, const format_ref& format) {
  return write_text(row, col, invo_sub.to_ansi(text), format);
}

// ---- header and footer ------------------------------------------------------------------

std::int16_t n_xls_worksheet_v5::set_header_text(std::string& target, double& margin,
                                                 const std::string& text,
                                                 std::optional<double> ad_margin,
                                                 const char* kind) {
  // The record's length is one byte: 254 text bytes (of the file's code page) at most.
  std::string file_text = n_xls_format_v5::of_file_text(text);
  if (file_text.size() > il_max_header) {
    rt::show_error(std::string(kind) + " string must be less than 255 characters");
    return rt::result::failed;
  }
  target = std::move(file_text);
  margin = ad_margin.value_or(0.5);
  return rt::result::done;
}

std::int16_t n_xls_worksheet_v5::of_set_header(const std::string& as_header,
                                               std::optional<double> ad_margin_head) {
  return set_header_text(is_header, id_margin_head, as_header, ad_margin_head, "Header");
}

std::int16_t n_xls_worksheet_v5::of_set_footer(const std::string& as_footer,
                                               std::optional<double> ad_margin_foot) {
  return set_header_text(is_footer, id_margin_foot, as_footer, ad_margin_foot, "Footer");
}

std::string n_xls_worksheet_v5::of_get_name() {
  return rt::convert_codepage(is_worksheetname, n_xls_format_v5::of_file_codepage(), 0);
}

// ---- records of this version ------------------------------------------------------------

rt::blob n_xls_worksheet_v5::pagebreaks(std::uint16_t number,
                                        const std::vector<std::uint16_t>& breaks) {
  const std::vector<std::uint16_t> sorted = of_sort_pagebreaks(breaks);
  if (sorted.empty()) return {};
  xls::biff_record r(number);
  r.v(static_cast<std::uint32_t>(sorted.size()));
  for (const std::uint16_t b : sorted) r.v(b);
  return r.take();
}

rt::blob n_xls_worksheet_v5::bof() const {
  return xls::biff_record(rn::kBof)
      .v(invo_workbook ? invo_workbook->ii_biff_version : xls::bof::kBiff5)
      .v(xls::bof::kWorksheet)
      .v(xls::bof::kBuildV5)
      .v(xls::bof::kYearV5)
      .take();
}

rt::blob n_xls_worksheet_v5::dimensions() const {
  xls::biff_record r(rn::kDimensionsV5);
  if (ib_dim_changed) {
    r.v(il_dim_rowmin).v(il_dim_rowmax + 1).v(il_dim_colmin).v(il_dim_colmax + 1);
  } else {
    // No cell: an empty range. A last column of 256 here makes readers report a sheet of
    // 0 rows and 256 columns as inconsistent.
    r.v(0).v(0).v(0).v(0);
  }
  return r.v(0).take();
}

rt::blob n_xls_worksheet_v5::externsheet(const n_xls_worksheet& sheet) const {
  if (&sheet == this) return xls::biff_record(rn::kExternsheet).C(1).C(0x02).take();  // itself
  // Sheet names are at most 31 characters, so their bytes fit the one-byte length.
  const std::string& name = sheet.is_worksheetname;
  assert(name.size() <= 255 && "a sheet name longer than its one-byte length");
  return xls::biff_record(rn::kExternsheet)
      .C(static_cast<std::uint32_t>(name.size()))
      .C(0x03)  // another sheet of this workbook
      .raw(bytes_of(name))
      .take();
}

rt::blob n_xls_worksheet_v5::window2() const {
  return xls::biff_record(rn::kWindow2)
      .v(rec::window2_options(ib_screen_gridlines, ib_frozen, ib_selected, of_is_shown()))
      .v(0)  // first visible row
      .v(0)  // first visible column
      .V(0)  // gridline colour (RGB), the automatic one is used
      .take();
}

rt::blob n_xls_worksheet_v5::header_footer(std::uint16_t number, const std::string& text) {
  return xls::biff_record(number)
      .C(static_cast<std::uint32_t>(text.size()))
      .raw(bytes_of(text))
      .take();
}

std::int16_t n_xls_worksheet_v5::of_close() {
  if (is_closed()) return rt::result::failed;
  // Head buffer: BOF to DIMENSIONS, with every sheet of the workbook listed, this one as
  // a self-reference.
  of_append_header(bof());
  of_store_colinfo(1);
  const std::size_t sheets =
      invo_workbook ? std::min<std::size_t>(
                          invo_workbook->invo_worksheets.size(),
                          static_cast<std::size_t>(std::max(invo_workbook->il_worksheetindex, 0)))
                    : 0;
  of_append_header(xls::biff_record(rn::kExterncount).v(static_cast<std::uint32_t>(sheets)).take());
  for (std::size_t i = 0; i < sheets; ++i) {
    of_append_header(externsheet(*invo_workbook->invo_worksheets[i]));
  }
  of_store_print_options();
  if (rt::blob h = pagebreaks(rn::kHorizontalPagebreaks, ii_hbreaks); !h.empty())
    of_append_header(h);
  if (rt::blob v = pagebreaks(rn::kVerticalPagebreaks, ii_vbreaks); !v.empty()) of_append_header(v);
  of_store_setup();
  of_store_protection();
  of_append_header(dimensions());
  // Body buffer, behind the cells: page records, window, view, EOF.
  of_store_margins();
  of_append_data(header_footer(rn::kFooter, is_footer));
  of_append_data(header_footer(rn::kHeader, is_header));
  of_append_data(window2());
  of_store_view();
  of_append_data(rec::eof());
  mark_closed();
  return rt::result::done;
}
