// The abstract cell format of the workbook writer: font, number format, alignment,
// borders, fill and protection of a cell, row, column or merged range.
//
// The properties and the setter rules are the same in every file version, so they
// live here once; a version adds only its record builders (FONT, XF) and, in BIFF8,
// the UTF-16LE twins of the font name and number-format text. A format is shared
// (std::shared_ptr): its creator, the sheets and the workbook registry hold it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/text/blob.h"
#include "runtime/text/utf16le.h"
#include "xls/format_fields.h"
#include "xls/support/biff_record.h"
#include "xls/support/n_xls_subroutines_v97.h"

class n_xls_format : public xls::font_fields, public xls::cell_fields {
 public:
  n_xls_format();
  virtual ~n_xls_format();
  n_xls_format(const n_xls_format&) = delete;
  n_xls_format& operator=(const n_xls_format&) = delete;

  // Font.
  virtual std::int16_t of_set_font(const std::string& as_fontname);
  std::int16_t of_set_font(int) = delete;  // a number is no font name
  // Converts to code-page text and calls the text form.
  virtual std::int16_t of_set_font(const rt::utf16le& ab_fontname);
  virtual std::int16_t of_set_size(std::int16_t ai_size);
  virtual std::int16_t of_set_color(std::int32_t al_colorindex);
  virtual std::int16_t of_set_color(const std::string& as_color);
  virtual std::int16_t of_set_bold(bool ab_bold);
  virtual std::int16_t of_set_italic(bool ab_italic);

  // Number format: a built-in index, or a format text (which resets the index to 0).
  virtual std::int16_t of_set_num_format(std::int16_t ai_builtin_format);
  virtual std::int16_t of_set_num_format(const std::string& as_num_format);
  // Converts to code-page text and calls the text form.
  virtual std::int16_t of_set_num_format(const rt::utf16le& ab_num_format);

  // Alignment by name ("left", "center", "top", ...); -1 for an unknown name.
  virtual std::int16_t of_set_align(const std::string& as_align);
  std::int16_t of_set_align(int) = delete;
  virtual std::int16_t of_set_text_wrap(bool ab_text_wrap);

  // Fill and borders; long colour forms apply the colour rule, name forms the table.
  virtual std::int16_t of_set_bg_color(const std::string& as_color);
  virtual std::int16_t of_set_bg_color(std::int32_t al_colorindex);
  virtual std::int16_t of_set_border(std::int16_t ai_border_style);
  virtual std::int16_t of_set_border_color(std::int32_t al_color_index);
  virtual std::int16_t of_set_border_color(const std::string& as_color);
  virtual std::int16_t of_set_bottom(std::int16_t ai_border_style);
  virtual std::int16_t of_set_right(std::int16_t ai_border_style);
  virtual std::int16_t of_set_left(std::int16_t ai_border_style);
  virtual std::int16_t of_set_top(std::int16_t ai_border_style);
  virtual std::int16_t of_set_bottom_color(std::int32_t al_color_index);
  virtual std::int16_t of_set_bottom_color(const std::string& as_color);
  virtual std::int16_t of_set_left_color(std::int32_t al_color_index);
  virtual std::int16_t of_set_left_color(const std::string& as_color);
  virtual std::int16_t of_set_right_color(std::int32_t al_color_index);
  virtual std::int16_t of_set_right_color(const std::string& as_color);
  virtual std::int16_t of_set_top_color(std::int32_t al_color_index);
  virtual std::int16_t of_set_top_color(const std::string& as_color);

  virtual std::int16_t of_set_underline(std::int16_t ai_style);
  // Codes 0 to 3 (none, stacked, 90 ccw, 90 cw); other values give -1.
  virtual std::int16_t of_set_rotation(std::int16_t ai_rotation);
  // 0 to 2; other values give -1.
  virtual std::int16_t of_set_script(std::int16_t ai_script);
  virtual std::int16_t of_set_outline(bool ab_option);
  virtual std::int16_t of_set_hidden(bool ab_option);
  virtual std::int16_t of_set_locked(bool ab_option);
  virtual std::int16_t of_set_strikeout(bool ab_option);
  virtual std::int16_t of_set_text_justlast();
  // 0 to 18; other values give -1.
  virtual std::int16_t of_set_pattern(std::int16_t ai_pattern);
  virtual std::int16_t of_set_fg_color(const std::string& as_color);
  virtual std::int16_t of_set_fg_color(std::int32_t al_colorindex);
  virtual std::int16_t of_set_merge();

  // Copies every property of anvo_format (not ii_xf_index); 1.
  virtual std::int16_t of_copy(const n_xls_format& anvo_format);
  // The key texts of the file format (blanks shown as "_").
  virtual std::string of_get_format_key() const;

  // Palette index of a colour name (lower-cased, blanks trimmed); 0x7FFF when unknown.
  virtual std::uint16_t of_get_color(const std::string& as_color) const;
  // One complete FONT record, header included (the version's layout).
  virtual rt::blob of_get_font() const;
  virtual std::string of_get_font_key() const;
  // One complete XF record; "style" gives a style XF, anything else a cell XF.
  // Settles the fill and border colours in the format first.
  virtual rt::blob of_get_xf(const std::string& as_style);
  virtual std::int16_t of_set_merge_range();
  virtual std::uint16_t of_get_xf_index() const;
  virtual std::int16_t of_set_text_v_align(std::uint16_t ai_align);
  virtual std::int16_t of_set_text_h_align(std::uint16_t ai_align);

  // Exact identity of the font and of the whole format: equal exactly when the
  // records written from them are equal (unlike the key texts, which show blanks
  // as "_"). The registry and the FONT list compare these.
  virtual std::string of_get_font_identity() const;
  virtual std::string of_get_format_identity() const;

  std::int16_t ii_xf_index = 0;  // set by the registry on first registration

  // Properties, with their defaults; the globals writers set the first two.
  // The FONT record's index, set by the globals (the other attributes are the bases').
  std::uint16_t ii_font_index = 0;

 protected:
  n_xls_subroutines_v97 invo_sub;  // packing and text conversion

  // A value kept inside its record field of `ai_bits` bits, so it cannot spill into the
  // neighbouring field.
  static std::uint32_t of_field(std::int32_t al_value, int ai_bits);
  // The fields both versions start a FONT record with, appended to `ab_record` (opened as
  // FONT): height, option flags, colour, weight, script, underline and family.
  void of_append_font_start(xls::biff_record& ab_record) const;
  // The fields both versions start an XF record with: font and number-format indexes and
  // the type-and-protection word ("style" gives a style XF).
  void of_append_xf_start(xls::biff_record& ab_record, const std::string& as_style) const;
  // The XF alignment bits both versions share: horizontal, wrap, vertical, justify last.
  std::uint32_t of_xf_align() const;

  // The bytes of the font name and number-format text that the records carry; the
  // identities are built from them. Code-page text here, UTF-16LE in BIFF8.
  virtual std::string of_font_name_bytes() const;
  virtual std::string of_num_format_bytes() const;
};
