// The BIFF5 cell format: the shared properties, setter rules and keys of n_xls_format,
// with the BIFF5 FONT and XF record builders. Texts are code-page text only: the UTF-16LE
// setters of the interface convert and call the text forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/text/blob.h"
#include "xls/n_xls_format.h"

class n_xls_format_v5 : public n_xls_format {
 public:
  // The FONT record (15 + n data bytes); a name beyond 255 bytes is cut at a
  // character boundary, since the record's name length is one byte.
  rt::blob of_get_font() const override;
  // The XF record (16 data bytes); "style" gives a style XF. Settles unchosen
  // fill and border colours and a chosen colour without pattern into a solid fill,
  // storing them in the format.
  rt::blob of_get_xf(const std::string& as_style) override;

  // Longest font name or number-format text a one-byte length field holds.
  static constexpr std::size_t il_max_text_bytes = 255;
  // The code page the file's texts are written in: the program's code page, except 936 for
  // GB18030, whose characters beyond 936 a BIFF5 reader cannot show.
  static std::uint16_t of_file_codepage();
  // Program code-page text in the file's code page: one "?" per character it lacks.
  static std::string of_file_text(const std::string& as_text);
  // Text of the file's code page cut to at most `al_bytes` bytes, never inside a
  // character.
  static std::string of_cut_text(const std::string& as_text, std::size_t al_bytes);
};
