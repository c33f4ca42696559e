// The BIFF8 worksheet: text cells in the workbook's shared string table, UTF-16 header and
// footer, and the BIFF8 layouts of BOF, DIMENSIONS, WINDOW2 and the page breaks, put
// together in the BIFF8 record order on close; the rest is the shared sheet's.
#include "xls/biff8/n_xls_worksheet_v97.h"

#include <utility>

#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"
#include "xls/n_xls_workbook.h"
#include "xls/sheet_records.h"
#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace rec = xls::sheet_records;
namespace rn = xls::record_number;

namespace {

// Cell text in UTF-16LE: line breaks normalised, then converted from the ANSI code page.
// Text of ASCII bytes without CR (most cells) is widened directly, in one pass: every
// ANSI code page maps those bytes to the same code units, so the result equals the
// converter's. The result is built in `into`, whose storage is reused from cell to cell.
const rt::utf16le& cell_text(const n_xls_subroutines_v97& sub, const std::string& text,
                             rt::utf16le& into) {
  rt::blob& bytes = into.bytes();
  bytes.resize(text.size() * 2);
  std::uint8_t* out = bytes.data();
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 || c == '\r') return into = sub.to_unicode(sub.of_str2xls(text));
    *out++ = c;
    *out++ = 0;
  }
  return into;
}

}  // namespace

n_xls_worksheet_v97::n_xls_worksheet_v97() : xls::sheet_base(il_xls_rowmax, 8224) {}

n_xls_worksheet_v97::~n_xls_worksheet_v97() = default;

std::int16_t n_xls_worksheet_v97::write_text(std::int64_t row, std::int64_t col,
                                             const rt::utf16le& text, const format_ref& format) {
  if (is_closed()) return rt::result::failed;
  // The format is registered even for a cell that is then refused.
  const std::uint16_t xf = rec::xf_field(
      of_xf(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col), format));
  if (of_check_dimensions(row, col) != rt::result::done) return rt::result::outside_sheet;
  const std::uint32_t sst = invo_workbook ? invo_workbook->ue_add_unicode(text) : 0;
  return append_cell(rec::labelsst_cell(static_cast<std::uint16_t>(row),
                                        static_cast<std::uint16_t>(col), xf, sst));
}

std::int16_t n_xls_worksheet_v97::text_cell(std::int64_t row, std::int64_t col,
                                            const std::string& text, const format_ref& format) {
  return write_text(row, col, cell_text(invo_sub, text, ib_text), format);
}

std::int16_t n_xls_worksheet_v97::text_cell(std::int64_t row, std::int64_t col,
                                            const rt::utf16le& text, const format_ref& format) {
  return write_text(row, col, text, format);
}

rt::utf16le n_xls_worksheet_v97::of_get_name_unicode() { return ib_worksheetname; }

std::int16_t n_xls_worksheet_v97::set_header_text(rt::utf16le& target, double& margin,
                                                  const rt::utf16le& text,
                                                  std::optional<double> ad_margin,
                                                  const char* kind) {
  const std::string name(kind);
  if (text.odd()) {
    rt::show_error(name + " string is not UTF-16 text");
    return rt::result::failed;
  }
  if (text.units() >= 255) {
    rt::show_error(name + " string must be less than 255 characters");
    return rt::result::failed;
  }
  target = text;
  margin = ad_margin.value_or(0.5);
  return rt::result::done;
}

std::int16_t n_xls_worksheet_v97::of_set_header(const rt::utf16le& ab_header,
                                                std::optional<double> ad_margin_head) {
  return set_header_text(ib_header, id_margin_head, ab_header, ad_margin_head, "Header");
}

std::int16_t n_xls_worksheet_v97::of_set_footer(const rt::utf16le& ab_footer,
                                                std::optional<double> ad_margin_foot) {
  return set_header_text(ib_footer, id_margin_foot, ab_footer, ad_margin_foot, "Footer");
}

std::int16_t n_xls_worksheet_v97::of_set_header(const std::string& as_header,
                                                std::optional<double> ad_margin_head) {
  return of_set_header(invo_sub.to_unicode(as_header), ad_margin_head);
}

std::int16_t n_xls_worksheet_v97::of_set_footer(const std::string& as_footer,
                                                std::optional<double> ad_margin_foot) {
  return of_set_footer(invo_sub.to_unicode(as_footer), ad_margin_foot);
}

rt::blob n_xls_worksheet_v97::pagebreaks(std::uint16_t number,
                                         const std::vector<std::uint16_t>& breaks,
                                         std::uint16_t span_end) const {
  const std::vector<std::uint16_t> sorted = of_sort_pagebreaks(breaks);
  if (sorted.empty()) return {};
  xls::biff_record r(number);
  r.v(static_cast<std::uint32_t>(sorted.size()));
  for (const std::uint16_t b : sorted) r.v(b).v(0).v(span_end);
  return r.take();
}

rt::blob n_xls_worksheet_v97::bof() const {
  return xls::biff_record(rn::kBof)
      .v(invo_workbook ? invo_workbook->ii_biff_version : xls::bof::kBiff8)
      .v(xls::bof::kWorksheet)
      .v(xls::bof::kBuildV8)
      .v(xls::bof::kYearV8)
      .V(xls::bof::kHistoryV8)
      .V(xls::bof::kLowestV8)
      .take();
}

rt::blob n_xls_worksheet_v97::dimensions() const {
  xls::biff_record r(rn::kDimensions);
  if (ib_dim_changed) {
    r.V(il_dim_rowmin).V(il_dim_rowmax + 1).v(il_dim_colmin).v(il_dim_colmax + 1);
  } else {
    // No cell: an empty range. A last column of 256 here makes readers report a sheet of
    // 0 rows and 256 columns as inconsistent.
    r.V(0).V(0).v(0).v(0);
  }
  return r.v(0).take();
}

rt::blob n_xls_worksheet_v97::window2() const {
  return xls::biff_record(rn::kWindow2)
      .v(rec::window2_options(ib_screen_gridlines, ib_frozen, ib_selected, of_is_shown()))
      .v(0)   // first visible row
      .v(0)   // first visible column
      .v(64)  // gridline colour
      .v(0)
      .v(0)  // page-break preview zoom
      .v(0)  // normal zoom
      .V(0)
      .take();
}

rt::blob n_xls_worksheet_v97::header_footer(std::uint16_t number, const rt::utf16le& text) const {
  return xls::biff_record(number)
      .v(static_cast<std::uint32_t>(text.units()))
      .C(0x01)  // uncompressed UTF-16LE
      .raw(std::span(text.bytes().data(), text.units() * 2))
      .take();
}

std::int16_t n_xls_worksheet_v97::of_close() {
  if (is_closed()) return rt::result::failed;
  // Head buffer: BOF to DIMENSIONS.
  of_append_header(bof());
  of_store_colinfo(1);
  of_store_print_options();
  if (rt::blob h = pagebreaks(rn::kHorizontalPagebreaks, ii_hbreaks, 0x00FF); !h.empty())
    of_append_header(h);
  if (rt::blob v = pagebreaks(rn::kVerticalPagebreaks, ii_vbreaks, 0xFFFF); !v.empty())
    of_append_header(v);
  of_store_setup();
  of_store_protection();
  of_append_header(dimensions());
  // Body buffer, behind the cells: page records, window, view, EOF.
  of_store_margins();
  of_append_data(header_footer(rn::kFooter, ib_footer));
  of_append_data(header_footer(rn::kHeader, ib_header));
  of_append_data(window2());
  of_store_view();
  of_append_data(rec::eof());
  mark_closed();
  return rt::result::done;
}
