// BIFF8 cell format: UTF-16LE twins of the texts, FONT and XF records.
#include "xls/biff8/n_xls_format_v97.h"

#include "xls/n_xls_format_attributes.h"

namespace {

// A value kept inside its record field of `bits` bits, so it cannot spill into the
// neighbouring field.
std::uint32_t field(std::int32_t value, int bits) {
  return static_cast<std::uint32_t>(value) & ((1u << bits) - 1u);
}

std::uint8_t rotation_byte(std::int16_t code) {
  switch (code) {
    case 1:
      return 255;  // letters stacked top to bottom
    case 2:
      return 90;
    case 3:
      return 180;
    default:
      return 0;
  }
}

}  // namespace

n_xls_format_v97::n_xls_format_v97() : ib_font(invo_sub.to_unicode(is_font)) {}

std::int16_t n_xls_format_v97::of_set_font(const std::string& as_fontname) {
  is_font = as_fontname;
  ib_font = invo_sub.to_unicode(as_fontname);
  return 1;
}

std::int16_t n_xls_format_v97::of_set_font(const rt::utf16le& ab_fontname) {
  ib_font = ab_fontname;
  is_font = invo_sub.to_ansi(ab_fontname);
  return 1;
}

std::int16_t n_xls_format_v97::of_set_num_format(std::int16_t ai_builtin_format) {
  n_xls_format::of_set_num_format(ai_builtin_format);
  ib_num_format = {};
  return 1;
}

std::int16_t n_xls_format_v97::of_set_num_format(const std::string& as_num_format) {
  n_xls_format::of_set_num_format(as_num_format);
  ib_num_format = invo_sub.to_unicode(as_num_format);
  return 1;
}

std::int16_t n_xls_format_v97::of_set_num_format(const rt::utf16le& ab_num_format) {
  n_xls_format::of_set_num_format(invo_sub.to_ansi(ab_num_format));
  ib_num_format = ab_num_format;
  return 1;
}

std::int16_t n_xls_format_v97::of_copy(const n_xls_format& anvo_format) {
  if (&anvo_format == this) return 1;
  n_xls_format::of_copy(anvo_format);
  if (const auto* source = dynamic_cast<const n_xls_format_v97*>(&anvo_format)) {
    ib_font = source->ib_font;
    ib_num_format = source->ib_num_format;
  } else {
    ib_font = invo_sub.to_unicode(is_font);
    ib_num_format = invo_sub.to_unicode(is_num_format);
  }
  return 1;
}

rt::utf16le n_xls_format_v97::of_cut_text(const rt::utf16le& ab_text, std::size_t al_units) {
  if (ab_text.units() <= al_units) {
    return rt::utf16le(ab_text.bytes().mid(0, ab_text.units() * 2));
  }
  std::size_t units = al_units;
  // Do not keep the high half of a surrogate pair without its low half.
  if (units > 0) {
    const char16_t last = ab_text.unit(units - 1);
    if (last >= 0xD800 && last <= 0xDBFF) --units;
  }
  return rt::utf16le(ab_text.bytes().mid(0, units * 2));
}

rt::blob n_xls_format_v97::of_get_font() const {
  const rt::utf16le name = of_cut_text(ib_font, il_max_text_units);
  const auto units = static_cast<std::uint32_t>(name.units());
  const std::uint32_t grbit = static_cast<std::uint32_t>(
      ii_italic * 0x02 + ii_font_strikeout * 0x08 + ii_font_outline * 0x10 + ii_font_shadow * 0x20);
  rt::blob record;
  record.reserve(20 + name.size());
  invo_sub.append(record, 'v', 0x0031);
  invo_sub.append(record, 'v', 16 + 2 * units);
  invo_sub.append(record, 'v', ii_size * 20);  // dyHeight, twentieths of a point
  invo_sub.append(record, 'v', grbit);
  invo_sub.append(record, 'v', ii_color);
  invo_sub.append(record, 'v', ii_bold);
  invo_sub.append(record, 'v', ii_font_script);
  invo_sub.append(record, 'C', ii_underline);
  invo_sub.append(record, 'C', ii_font_family);
  invo_sub.append(record, 'C', ii_font_charset);
  invo_sub.append(record, 'C', 0);      // reserved
  invo_sub.append(record, 'C', units);  // cch
  invo_sub.append(record, 'C', 1);      // uncompressed UTF-16LE
  record += name.bytes();
  return record;
}

rt::blob n_xls_format_v97::of_get_xf(const std::string& as_style) {
  const std::uint32_t type_prot =
      as_style == "style" ? 0xFFF5u : field(ii_hidden, 1) * 2 + field(ii_locked, 1);

  const n_xls_format_attributes attr = n_xls_format_attributes::of_settle(*this);
  const std::uint32_t align = field(ii_text_h_align, 3) + field(ii_text_wrap, 1) * 0x08 +
                              field(ii_text_v_align, 3) * 0x10 + field(ii_text_justlast, 1) * 0x80;
  const std::uint32_t used = (std::uint32_t{attr.num} + std::uint32_t{attr.font} * 2 +
                              std::uint32_t{attr.align} * 4 + std::uint32_t{attr.border} * 8 +
                              std::uint32_t{attr.fill} * 16 + std::uint32_t{attr.prot} * 32) *
                             4;
  const std::uint32_t border1 = field(ii_left, 4) + field(ii_right, 4) * 0x10 +
                                field(ii_top, 4) * 0x100 + field(ii_bottom, 4) * 0x1000 +
                                field(ii_left_color, 7) * 0x10000 +
                                field(ii_right_color, 7) * 0x800000;
  const std::uint32_t border2 =
      field(ii_top_color, 7) + field(ii_bottom_color, 7) * 0x80 + field(ii_pattern, 6) * 0x4000000;
  const std::uint32_t fill = field(ii_fg_color, 7) + field(ii_bg_color, 7) * 0x80;

  rt::blob record;
  record.reserve(24);
  invo_sub.append(record, 'v', 0x00E0);
  invo_sub.append(record, 'v', 20);
  invo_sub.append(record, 'v', ii_font_index);
  invo_sub.append(record, 'v', ii_num_format);
  invo_sub.append(record, 'v', type_prot);
  invo_sub.append(record, 'C', align);
  invo_sub.append(record, 'C', rotation_byte(ii_rotation));
  invo_sub.append(record, 'C', 0);  // indent, shrink, direction
  invo_sub.append(record, 'C', used);
  invo_sub.append(record, 'V', border1);
  invo_sub.append(record, 'V', border2);
  invo_sub.append(record, 'v', fill);
  return record;
}

std::string n_xls_format_v97::of_font_name_bytes() const { return ib_font.bytes().to_string(); }

std::string n_xls_format_v97::of_num_format_bytes() const {
  return ib_num_format.bytes().to_string();
}
