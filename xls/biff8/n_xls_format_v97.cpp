// BIFF8 cell format: UTF-16LE twins of the texts, FONT and XF records.
#include "xls/biff8/n_xls_format_v97.h"

#include "runtime/result_codes.h"
#include "xls/format_attributes.h"
#include "xls/support/record_numbers.h"

namespace {

// Keeps each font name and number-format text in two forms, code page and UTF-16LE, and builds the
// FONT and XF records from the format's properties. The setters and of_copy update both forms
// together, so the record builders can take the UTF-16LE text without converting it. of_get_xf
// first settles colours and pattern in the format itself and then packs the fields into bits, so
// building an XF can change the object. Rotation codes other than 1, 2 and 3 are written as 0,
// unrotated text.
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

// The base class is constructed first, so is_font already holds the default name that is converted
// here.
n_xls_format_v97::n_xls_format_v97() : ib_font(invo_sub.to_unicode(is_font)) {}

std::int16_t n_xls_format_v97::of_set_font(const std::string& as_fontname) {
  is_font = as_fontname;
  ib_font = invo_sub.to_unicode(as_fontname);
  return rt::result::done;
}

// The given UTF-16LE name is kept as it is; deriving it again from is_font would lose characters
// the code page lacks.
std::int16_t n_xls_format_v97::of_set_font(const rt::utf16le& ab_fontname) {
  ib_font = ab_fontname;
  is_font = invo_sub.to_ansi(ab_fontname);
  return rt::result::done;
}

std::int16_t n_xls_format_v97::of_set_num_format(std::int16_t ai_builtin_format) {
  n_xls_format::of_set_num_format(ai_builtin_format);
  // An empty text marks a built-in format, so a custom text set earlier has to go.
  ib_num_format = {};
  return rt::result::done;
}

std::int16_t n_xls_format_v97::of_set_num_format(const std::string& as_num_format) {
  n_xls_format::of_set_num_format(as_num_format);
  ib_num_format = invo_sub.to_unicode(as_num_format);
  return rt::result::done;
}

std::int16_t n_xls_format_v97::of_set_num_format(const rt::utf16le& ab_num_format) {
  n_xls_format::of_set_num_format(invo_sub.to_ansi(ab_num_format));
  ib_num_format = ab_num_format;
  return rt::result::done;
}

std::int16_t n_xls_format_v97::of_copy(const n_xls_format& anvo_format) {
  if (&anvo_format == this) return rt::result::done;
  n_xls_format::of_copy(anvo_format);
  if (const auto* source = dynamic_cast<const n_xls_format_v97*>(&anvo_format)) {
    ib_font = source->ib_font;
    ib_num_format = source->ib_num_format;
  } else {
    // A source of another class has no UTF-16LE texts to copy; they are derived from the code-page
    // texts that the base copy has just set.
    ib_font = invo_sub.to_unicode(is_font);
    ib_num_format = invo_sub.to_unicode(is_num_format);
  }
  return rt::result::done;
}

rt::utf16le n_xls_format_v97::of_cut_text(const rt::utf16le& ab_text, std::size_t al_units) {
  if (ab_text.units() <= al_units) {
    // Even an uncut text is rebuilt from whole units, which drops a stray odd byte at the end.
    return rt::utf16le(ab_text.bytes().mid(0, ab_text.units() * 2));
  }
  std::size_t units = al_units;
  // Do not keep the high half of a surrogate pair without its low half.
  if (units > 0) {
    // With a limit of 255, a high surrogate at index 254 would lose its partner, so 254 units are
    // kept.
    const char16_t last = ab_text.unit(units - 1);
    if (last >= 0xD800 && last <= 0xDBFF) --units;
  }
  return rt::utf16le(ab_text.bytes().mid(0, units * 2));
}

rt::blob n_xls_format_v97::of_get_font() const {
  const rt::utf16le name = of_cut_text(ib_font, il_max_text_units);
  const auto units = static_cast<std::uint32_t>(name.units());
  xls::biff_record record(xls::record_number::kFont);
  of_append_font_start(record);
  return record.C(static_cast<std::uint32_t>(ii_font_charset))
      .C(0)      // reserved
      .C(units)  // cch
      .C(1)      // uncompressed UTF-16LE
      .raw(name.bytes())
      .take();
}

rt::blob n_xls_format_v97::of_get_xf(const std::string& as_style) {
  // This has to come before the packing below, which reads the pattern and colours it may store in
  // the format.
  const xls::format_attributes attr = xls::format_attributes::of_settle(*this);
  const std::uint32_t align = of_xf_align();
  // Six flags, moved up two bits, tell which groups of attributes the XF sets itself: number
  // format and border alone give (1 + 8) * 4 = 36.
  const std::uint32_t used = (std::uint32_t{attr.num} + std::uint32_t{attr.font} * 2 +
                              std::uint32_t{attr.align} * 4 + std::uint32_t{attr.border} * 8 +
                              std::uint32_t{attr.fill} * 16 + std::uint32_t{attr.prot} * 32) *
                             4;
  // Four line styles fill bits 0 to 15, the left colour starts at bit 16 and the right one at bit
  // 23. Style 1 on all sides with colour 64 left and right gives 0x20401111.
  const std::uint32_t border1 = of_field(ii_left, 4) + of_field(ii_right, 4) * 0x10 +
                                of_field(ii_top, 4) * 0x100 + of_field(ii_bottom, 4) * 0x1000 +
                                of_field(ii_left_color, 7) * 0x10000 +
                                of_field(ii_right_color, 7) * 0x800000;
  // The top colour starts at bit 0, the bottom colour at bit 7 and the fill pattern at bit 26.
  const std::uint32_t border2 = of_field(ii_top_color, 7) + of_field(ii_bottom_color, 7) * 0x80 +
                                of_field(ii_pattern, 6) * 0x4000000;
  // Two 7-bit colours fit the 16-bit field: foreground 10 and background 65 give 10 + 65 * 128 =
  // 8330.
  const std::uint32_t fill = of_field(ii_fg_color, 7) + of_field(ii_bg_color, 7) * 0x80;

  xls::biff_record record(xls::record_number::kXf);
  of_append_xf_start(record, as_style);
  return record.C(align)
      .C(rotation_byte(ii_rotation))
      .C(0)  // indent, shrink, direction
      .C(used)
      .V(border1)
      .V(border2)
      .v(fill)
      .take();
}

// These are the UTF-16LE bytes, so names that would both become '?' in the code page stay
// distinct.
std::string n_xls_format_v97::of_font_name_bytes() const { return ib_font.bytes().to_string(); }

std::string n_xls_format_v97::of_num_format_bytes() const {
  return ib_num_format.bytes().to_string();
}
