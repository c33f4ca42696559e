// BIFF5 cell format: FONT and XF records, and the cut of a code-page text.
#include "xls/biff5/n_xls_format_v5.h"

#include "runtime/text/codepage.h"
#include "xls/format_attributes.h"
#include "xls/support/record_numbers.h"

namespace {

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

std::uint16_t n_xls_format_v5::of_file_codepage() {
  const std::uint16_t codepage = rt::ansi_codepage();
  return codepage == rt::gb18030_codepage ? std::uint16_t{936} : codepage;
}

std::string n_xls_format_v5::of_file_text(const std::string& as_text) {
  // ASCII is the same in every code page: most texts need no conversion.
  bool ascii = true;
  for (const char c : as_text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return as_text;
  return rt::convert_codepage(as_text, 0, of_file_codepage());
}

std::string n_xls_format_v5::of_cut_text(const std::string& as_text, std::size_t al_bytes) {
  if (as_text.size() <= al_bytes) return as_text;
  const std::uint16_t codepage = of_file_codepage();
  std::size_t end = 0;
  while (end < as_text.size()) {
    const std::size_t width = rt::char_bytes(as_text, end, codepage);
    if (end + width > al_bytes) break;
    end += width;
  }
  return as_text.substr(0, end);
}

rt::blob n_xls_format_v5::of_get_font() const {
  const std::string name = of_cut_text(of_file_text(is_font), il_max_text_bytes);
  const auto n = static_cast<std::uint32_t>(name.size());
  xls::biff_record record(xls::record_number::kFont);
  of_append_font_start(record);
  // Readers that take the text's code page from its font (gnumeric) need the character
  // set of the code page the name and the cell texts are written in.
  return record
      .C(ii_font_charset != 0 ? static_cast<std::uint32_t>(ii_font_charset)
                              : codepage_charset(of_file_codepage()))
      .C(0)  // reserved
      .C(n)
      .raw(rt::blob::from_string(name))
      .take();
}

rt::blob n_xls_format_v5::of_get_xf(const std::string& as_style) {
  const xls::format_attributes attr = xls::format_attributes::of_settle(*this);
  const std::uint32_t used = std::uint32_t{attr.num} * 0x0400 + std::uint32_t{attr.font} * 0x0800 +
                             std::uint32_t{attr.align} * 0x1000 +
                             std::uint32_t{attr.border} * 0x2000 +
                             std::uint32_t{attr.fill} * 0x4000 + std::uint32_t{attr.prot} * 0x8000;
  const std::uint32_t align = of_xf_align() + of_field(ii_rotation, 2) * 0x100 + used;
  const std::uint32_t colours = of_field(ii_fg_color, 7) + of_field(ii_bg_color, 7) * 0x80;
  const std::uint32_t fill = of_field(ii_pattern, 6) + of_field(ii_bottom, 3) * 0x40 +
                             of_field(ii_bottom_color, 7) * 0x200;
  const std::uint32_t border1 = of_field(ii_top, 3) + of_field(ii_left, 3) * 0x08 +
                                of_field(ii_right, 3) * 0x40 + of_field(ii_top_color, 7) * 0x200;
  const std::uint32_t border2 = of_field(ii_left_color, 7) + of_field(ii_right_color, 7) * 0x80;

  xls::biff_record record(xls::record_number::kXf);
  of_append_xf_start(record, as_style);
  return record.v(align).v(colours).v(fill).v(border1).v(border2).take();
}
