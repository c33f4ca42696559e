// Worksheet records common to the BIFF5 and BIFF8 sheets.
#include "xls/sheet_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace xls::sheet_records {

namespace rn = xls::record_number;

xls::fixed_record<18> number_cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                                  double value) {
  // The IEEE 754 bits, low word first.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  xls::fixed_record<18> r(rn::kNumber);
  r.v(row)
      .v(col)
      .v(xf)
      .V(static_cast<std::uint32_t>(bits))
      .V(static_cast<std::uint32_t>(bits >> 32));
  return r;
}

xls::fixed_record<14> labelsst_cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                                    std::uint32_t sst_index) {
  xls::fixed_record<14> r(rn::kLabelsst);
  r.v(row).v(col).v(xf).V(sst_index);
  return r;
}

xls::fixed_record<10> blank_cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf) {
  xls::fixed_record<10> r(rn::kBlank);
  r.v(row).v(col).v(xf);
  return r;
}

const bytes& number(bytes& into, std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                    double value) {
  const auto r = number_cell(row, col, xf, value);
  into.clear();
  into.append(r.data(), r.size());
  return into;
}

const bytes& blank(bytes& into, std::uint16_t row, std::uint16_t col, std::uint16_t xf) {
  const auto r = blank_cell(row, col, xf);
  into.clear();
  into.append(r.data(), r.size());
  return into;
}

bytes number(std::uint16_t row, std::uint16_t col, std::uint16_t xf, double value) {
  bytes out;
  number(out, row, col, xf, value);
  return out;
}

bytes blank(std::uint16_t row, std::uint16_t col, std::uint16_t xf) {
  bytes out;
  blank(out, row, col, xf);
  return out;
}

bytes row(std::uint16_t row, std::uint16_t twips, std::uint16_t grbit, std::uint16_t xf) {
  return xls::biff_record(rn::kRow)
      .v(row)
      .v(0)  // colMic
      .v(0)  // colMac
      .v(twips)
      .v(0)  // irwMac
      .v(0)  // reserved
      .v(grbit)
      .v(xf)
      .take();
}

bytes colinfo(std::uint16_t first_col, std::uint16_t last_col, std::uint16_t coldx,
              std::uint16_t xf, bool hidden, int reserved) {
  return xls::biff_record(rn::kColinfo)
      .v(first_col)
      .v(last_col)
      .v(coldx)
      .v(xf)
      .v(hidden ? 1 : 0)
      .zeros(static_cast<std::size_t>(reserved))
      .take();
}

bytes defcolwidth(std::uint16_t width) {
  return xls::biff_record(rn::kDefcolwidth).v(width).take();
}

bytes mergedcells(std::uint16_t first_row, std::uint16_t last_row, std::uint16_t first_col,
                  std::uint16_t last_col) {
  return xls::biff_record(rn::kMergedcells)
      .v(1)  // ranges in this record
      .v(first_row)
      .v(last_row)
      .v(first_col)
      .v(last_col)
      .take();
}

bytes selection(std::uint8_t pane, std::uint16_t first_row, std::int16_t first_col,
                std::uint16_t last_row, std::int16_t last_col) {
  const std::uint16_t active_row = first_row;
  const std::int16_t active_col = first_col;
  if (first_row > last_row) std::swap(first_row, last_row);
  if (first_col > last_col) std::swap(first_col, last_col);
  return xls::biff_record(rn::kSelection)
      .C(pane)
      .v(active_row)
      .v(static_cast<std::uint16_t>(active_col))
      .v(0)  // irefAct
      .v(1)  // cref
      .v(first_row)
      .v(last_row)
      .C(static_cast<std::uint8_t>(first_col))
      .C(static_cast<std::uint8_t>(last_col))
      .take();
}

namespace {

// A double truncated toward zero into 16 bits, saturating instead of wrapping.
std::uint16_t trunc16(double value) {
  if (!(value > 0.0)) return 0;
  return value >= 65535.0 ? 65535 : static_cast<std::uint16_t>(value);
}

}  // namespace

pane_fields pane_for(bool frozen, double id_y, double id_x, std::optional<std::uint16_t> rowtop,
                     std::optional<std::uint16_t> colleft) {
  pane_fields f;
  if (frozen) {
    f.y = trunc16(std::trunc(id_y));
    f.x = trunc16(std::trunc(id_x));
    f.rw_top = rowtop.value_or(f.y);
    f.col_left = colleft.value_or(f.x);
  } else {
    f.rw_top = rowtop.value_or(0);
    f.col_left = colleft.value_or(0);
    f.y = trunc16(20.0 * id_y + 255.0);
    f.x = trunc16(113.879 * id_x + 390.0);
  }
  if (f.x != 0 && f.y != 0) {
    f.active_pane = 0;
  } else if (f.x != 0) {
    f.active_pane = 1;
  } else if (f.y != 0) {
    f.active_pane = 2;
  } else {
    f.active_pane = 3;
  }
  return f;
}

bytes pane(const pane_fields& f) {
  return xls::biff_record(rn::kPane)
      .v(f.x)
      .v(f.y)
      .v(f.rw_top)
      .v(f.col_left)
      .v(f.active_pane)
      .take();
}

bytes scl(std::uint16_t zoom) { return xls::biff_record(rn::kScl).v(zoom).v(100).take(); }

bytes setup(const setup_fields& f) {
  return xls::biff_record(rn::kSetup)
      .v(f.paper_size)
      .v(f.scale)
      .v(1)  // first page number
      .v(f.fit_width)
      .v(f.fit_height)
      .v(f.portrait ? 0x0002 : 0x0000)  // grbit: portrait or landscape
      .v(600)                           // print resolution
      .v(600)                           // vertical print resolution
      .d(f.margin_head)
      .d(f.margin_foot)
      .v(1)  // copies
      .take();
}

bytes margin(std::uint16_t number, double inches) {
  return xls::biff_record(number).d(inches).take();
}

bytes flag(std::uint16_t number, std::uint16_t value) {
  return xls::biff_record(number).v(value).take();
}

bytes protect() { return flag(rn::kProtect, 1); }

bytes password(std::uint16_t verifier) { return flag(rn::kPassword, verifier); }

std::uint16_t encode_password(std::string_view as_password) {
  if (as_password.empty()) return 0;
  std::uint32_t hash = 0;
  std::uint32_t position = 0;
  for (const char ch : as_password) {
    ++position;
    const std::uint32_t c = static_cast<unsigned char>(ch);
    // c shifted left by its 1-based position within 32 bits; from position 32 on nothing
    // is left of it.
    const std::uint32_t shifted = position < 32 ? c << position : 0;
    const std::uint32_t low = shifted & 0x7FFF;
    const std::uint32_t high = (shifted & (0x7FFFu << 15)) >> 15;
    hash ^= low | high;
  }
  hash ^= static_cast<std::uint32_t>(as_password.size());
  hash ^= 0xCE4B;
  return static_cast<std::uint16_t>(hash & 0xFFFF);
}

bytes obj_picture(const anchor& a) {
  return xls::biff_record(rn::kObj)
      .V(1)       // cObj
      .v(8)       // OT: picture
      .v(1)       // id
      .v(0x0614)  // grbit
      .v(a.col_left)
      .v(a.dx_left)
      .v(a.row_top)
      .v(a.dy_top)
      .v(a.col_right)
      .v(a.dx_right)
      .v(a.row_bottom)
      .v(a.dy_bottom)
      .v(0)     // cbMacro
      .V(0)     // reserved
      .v(0)     // reserved
      .C(9)     // icvBack
      .C(9)     // icvFore
      .C(0)     // fls
      .C(0)     // fAuto
      .C(8)     // icv
      .C(0xFF)  // lns
      .C(1)     // lnw
      .C(0)     // fAutoB
      .v(0)     // frs
      .V(9)     // cf
      .v(0)     // reserved
      .v(0)     // cbPictFmla
      .v(0)     // reserved
      .v(1)     // grbit
      .V(0)     // reserved
      .take();
}

bytes imdata(const rt::blob& data) {
  return xls::biff_record(rn::kImdata)
      .v(9)  // cf: bitmap
      .v(1)  // env: Windows
      .V(static_cast<std::uint32_t>(data.size()))
      .raw(data)
      .take();
}

bytes eof() { return xls::biff_record(rn::kEof).take(); }

}  // namespace xls::sheet_records
