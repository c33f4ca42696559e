// The BIFF8 cell format: the shared properties and setter rules of n_xls_format, plus
// the UTF-16LE twins of the font name and number-format text that the FONT and FORMAT
// records carry, and the BIFF8 FONT and XF record builders.
//
// The two forms of each text are set together: a text setter derives the UTF-16LE form,
// a UTF-16LE setter the code-page form ('?' for characters the code page lacks).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/text/blob.h"
#include "runtime/text/utf16le.h"
#include "xls/n_xls_format.h"

class n_xls_format_v97 : public n_xls_format {
 public:
  n_xls_format_v97();

  using n_xls_format::of_set_font;
  using n_xls_format::of_set_num_format;

  std::int16_t of_set_font(const std::string& as_fontname) override;
  std::int16_t of_set_font(const rt::utf16le& ab_fontname) override;
  std::int16_t of_set_num_format(std::int16_t ai_builtin_format) override;
  std::int16_t of_set_num_format(const std::string& as_num_format) override;
  std::int16_t of_set_num_format(const rt::utf16le& ab_num_format) override;
  std::int16_t of_copy(const n_xls_format& anvo_format) override;

  // The FONT record; a name beyond 255 code units is cut at a character
  // boundary, since the record's name length is one byte.
  rt::blob of_get_font() const override;
  // The XF record (20 data bytes). Settles unchosen fill and border colours
  // and a chosen colour without pattern into a solid fill, storing them in the format.
  rt::blob of_get_xf(const std::string& as_style) override;

  rt::utf16le ib_font;
  rt::utf16le ib_num_format;  // empty: a built-in number format

  // Longest name or format text a one-byte length field holds.
  static constexpr std::size_t il_max_text_units = 255;
  // The text cut to at most `al_units` code units, never inside a surrogate pair.
  static rt::utf16le of_cut_text(const rt::utf16le& ab_text, std::size_t al_units);

 protected:
  std::string of_font_name_bytes() const override;
  std::string of_num_format_bytes() const override;
};
