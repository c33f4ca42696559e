// BIFF5 cell format: FONT and XF records, and the cut of a code-page text.
#include "xls/biff5/n_xls_format_v5.h"

#include "runtime/text/codepage.h"
#include "xls/n_xls_format_attributes.h"

namespace {

// A value kept inside its record field of `bits` bits, so it cannot spill into the
// neighbouring field.
std::uint32_t field(std::int32_t value, int bits) {
  return static_cast<std::uint32_t>(value) & ((1u << bits) - 1u);
}

// True when the byte opens a two-byte character in the double-byte code page.
bool lead_byte(std::uint16_t codepage, unsigned char c) {
  switch (codepage) {
    case 932:
      return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case 936:
    case 949:
    case 950:
      return c >= 0x81 && c <= 0xFE;
    default:
      return false;
  }
}

// The font character set of text in the code page: GB2312 for 936 and so on; 0 (ANSI)
// for the single-byte code pages.
std::uint32_t codepage_charset(std::uint16_t codepage) {
  switch (codepage) {
    case 932:
      return 128;  // SHIFTJIS_CHARSET
    case 936:
      return 134;  // GB2312_CHARSET
    case 949:
      return 129;  // HANGUL_CHARSET
    case 950:
      return 136;  // CHINESEBIG5_CHARSET
    default:
      return 0;
  }
}

}  // namespace

std::string n_xls_format_v5::of_cut_text(const std::string& as_text, std::size_t al_bytes) {
  if (as_text.size() <= al_bytes) return as_text;
  const std::uint16_t codepage = rt::ansi_codepage();
  std::size_t end = 0;
  while (end < as_text.size()) {
    const std::size_t width = lead_byte(codepage, static_cast<unsigned char>(as_text[end])) ? 2 : 1;
    if (end + width > al_bytes) break;
    end += width;
  }
  return as_text.substr(0, end);
}

rt::blob n_xls_format_v5::of_get_font() const {
  const std::string name = of_cut_text(is_font, il_max_text_bytes);
  const auto n = static_cast<std::uint32_t>(name.size());
  const std::uint32_t grbit = static_cast<std::uint32_t>(
      ii_italic * 0x02 + ii_font_strikeout * 0x08 + ii_font_outline * 0x10 + ii_font_shadow * 0x20);
  rt::blob record;
  record.reserve(19 + n);
  invo_sub.append(record, 'v', 0x0031);
  invo_sub.append(record, 'v', 15 + n);
  invo_sub.append(record, 'v', ii_size * 20);  // dyHeight, twentieths of a point
  invo_sub.append(record, 'v', grbit);
  invo_sub.append(record, 'v', ii_color);
  invo_sub.append(record, 'v', ii_bold);
  invo_sub.append(record, 'v', ii_font_script);
  invo_sub.append(record, 'C', ii_underline);
  invo_sub.append(record, 'C', ii_font_family);
  // Readers that take the text's code page from its font (gnumeric) need the character
  // set of the code page the name and the cell texts are written in.
  invo_sub.append(record, 'C',
                  ii_font_charset != 0 ? static_cast<std::uint32_t>(ii_font_charset)
                                       : codepage_charset(rt::ansi_codepage()));
  invo_sub.append(record, 'C', 0);  // reserved
  invo_sub.append(record, 'C', n);
  record += rt::blob::from_string(name);
  return record;
}

rt::blob n_xls_format_v5::of_get_xf(const std::string& as_style) {
  const std::uint32_t type_prot =
      as_style == "style" ? 0xFFF5u : field(ii_hidden, 1) * 2 + field(ii_locked, 1);

  const n_xls_format_attributes attr = n_xls_format_attributes::of_settle(*this);
  const std::uint32_t used = std::uint32_t{attr.num} * 0x0400 + std::uint32_t{attr.font} * 0x0800 +
                             std::uint32_t{attr.align} * 0x1000 +
                             std::uint32_t{attr.border} * 0x2000 +
                             std::uint32_t{attr.fill} * 0x4000 + std::uint32_t{attr.prot} * 0x8000;
  const std::uint32_t align = field(ii_text_h_align, 3) + field(ii_text_wrap, 1) * 0x08 +
                              field(ii_text_v_align, 3) * 0x10 + field(ii_text_justlast, 1) * 0x80 +
                              field(ii_rotation, 2) * 0x100 + used;
  const std::uint32_t colours = field(ii_fg_color, 7) + field(ii_bg_color, 7) * 0x80;
  const std::uint32_t fill =
      field(ii_pattern, 6) + field(ii_bottom, 3) * 0x40 + field(ii_bottom_color, 7) * 0x200;
  const std::uint32_t border1 = field(ii_top, 3) + field(ii_left, 3) * 0x08 +
                                field(ii_right, 3) * 0x40 + field(ii_top_color, 7) * 0x200;
  const std::uint32_t border2 = field(ii_left_color, 7) + field(ii_right_color, 7) * 0x80;

  rt::blob record;
  record.reserve(20);
  invo_sub.append(record, 'v', 0x00E0);
  invo_sub.append(record, 'v', 16);
  invo_sub.append(record, 'v', ii_font_index);
  invo_sub.append(record, 'v', ii_num_format);
  invo_sub.append(record, 'v', type_prot);
  invo_sub.append(record, 'v', align);
  invo_sub.append(record, 'v', colours);
  invo_sub.append(record, 'v', fill);
  invo_sub.append(record, 'v', border1);
  invo_sub.append(record, 'v', border2);
  return record;
}
