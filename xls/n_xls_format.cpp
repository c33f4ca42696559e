// Setter rules, name tables and keys of the cell format, shared by both file versions.
#include "xls/n_xls_format.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "runtime/result_codes.h"

namespace {

// Lower-cased, with leading and trailing spaces (the space character only) removed.
std::string normalised_name(const std::string& as_name) {
  // Interior spaces and other whitespace such as tabs stay, so " Red " becomes "red" but "re d"
  // matches no table entry.
  std::string name;
  name.reserve(as_name.size());
  for (char c : as_name) {
    // Passing a negative char to tolower is undefined, so bytes above 0x7F go through unsigned
    // char first.
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  const auto first = name.find_first_not_of(' ');
  // Empty or all-space input ends here, so the substr below has valid bounds.
  if (first == std::string::npos) return {};
  const auto last = name.find_last_not_of(' ');
  return name.substr(first, last - first + 1);
}

// Spelling variants share an index. All entries lie between 8 and 63, so mapped_colour passes them
// through unchanged when the name setters forward them.
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 18> kColours{{
    {"aqua", 0x0F},
    {"cyan", 0x0F},
    {"black", 0x08},
    {"blue", 0x0C},
    {"brown", 0x10},
    {"magenta", 0x0E},
    {"fuchsia", 0x0E},
    {"gray", 0x17},
    {"grey", 0x17},
    {"green", 0x11},
    {"lime", 0x0B},
    {"navy", 0x12},
    {"orange", 0x35},
    {"purple", 0x14},
    {"red", 0x0A},
    {"silver", 0x16},
    {"white", 0x09},
    {"yellow", 0x0D},
}};

// The flag picks the axis that of_set_align changes; codes repeat between the axes, as 1 is both
// "left" and "vcentre".
struct align_name {
  std::string_view name;
  bool horizontal;
  std::uint16_t code;
};

constexpr std::array<align_name, 14> kAlignments{{
    {"left", true, 1},
    {"centre", true, 2},
    {"center", true, 2},
    {"right", true, 3},
    {"fill", true, 4},
    {"justify", true, 5},
    {"merge", true, 6},
    {"equal_space", true, 7},
    {"top", false, 0},
    {"vcentre", false, 1},
    {"vcenter", false, 1},
    {"bottom", false, 2},
    {"vjustify", false, 3},
    {"vequal_space", false, 4},
}};

// The colour rule of every index setter: below 8 is raised by 8, then 64 and above is
// automatic (0x7FFF); the low 16 bits are kept.
std::int16_t mapped_colour(std::int32_t al_index) {
  // For example, 2 becomes 10, the same index as "red", while 10 stays 10 and 64 becomes 0x7FFF.
  // The unknown-name result 0x7FFF also comes out as itself, so an unknown colour name means
  // automatic.
  std::int32_t value = al_index;
  if (value < 8) value += 8;
  if (value > 63) value = 0x7FFF;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// Decimal text of a value with at least `digits` digits, zero-filled on the left.
std::string padded(std::int64_t value, int digits) {
  // The sign is set aside so that the zeros go between it and the digits: -5 with three digits
  // gives "-005". The width is a minimum, so the automatic colour 32767 takes five characters in a
  // three-digit field.
  const bool negative = value < 0;
  std::string text = std::to_string(negative ? -value : value);
  if (static_cast<int>(text.size()) < digits) {
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  }
  return negative ? "-" + text : text;
}

std::string blanks_as_underscores(std::string key) {
  for (char& c : key) {
    if (c == ' ') c = '_';
  }
  return key;
}

// One field of an exact identity: a number closed by ';'.
void add_number(std::string& id, std::int64_t value) {
  // The closing mark keeps neighbouring numbers apart: 1 then 23 gives "1;23;", while 12 then 3
  // gives "12;3;".
  id += std::to_string(value);
  id += ';';
}

// A byte string of an exact identity: its length, ':' and the bytes.
void add_bytes(std::string& id, const std::string& bytes) {
  // The length comes first because the bytes may themselves contain ':' or ';'. "Arial" gives
  // "5:Arial", and the next field can follow without a separator.
  id += std::to_string(bytes.size());
  id += ':';
  id += bytes;
}

}  // namespace

n_xls_format::n_xls_format() = default;
n_xls_format::~n_xls_format() = default;

std::int16_t n_xls_format::of_set_font(const std::string& as_fontname) {
  is_font = as_fontname;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_font(const rt::utf16le& ab_fontname) {
  // The text form is virtual, so a derived class's override of it also receives names that arrive
  // here.
  return of_set_font(invo_sub.to_ansi(ab_fontname));
}

std::int16_t n_xls_format::of_set_size(std::int16_t ai_size) {
  ii_size = ai_size;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_color(std::int32_t al_colorindex) {
  ii_color = static_cast<std::uint16_t>(mapped_colour(al_colorindex));
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_color(const std::string& as_color) {
  return of_set_color(static_cast<std::int32_t>(of_get_color(as_color)));
}

std::int16_t n_xls_format::of_set_bold(bool ab_bold) {
  // Boldness is stored as a font weight and written in its own FONT field, not as one of the
  // option flags.
  ii_bold = ab_bold ? 700 : 400;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_italic(bool ab_italic) {
  ii_italic = ab_italic ? 1 : 0;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_num_format(std::int16_t ai_builtin_format) {
  ii_num_format = ai_builtin_format;
  // Index and text exclude each other, and the last call wins. Both enter the format identity, so
  // leftover text would keep otherwise equal formats apart.
  is_num_format.clear();
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_num_format(const std::string& as_num_format) {
  is_num_format = as_num_format;
  ii_num_format = 0;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_num_format(const rt::utf16le& ab_num_format) {
  return of_set_num_format(invo_sub.to_ansi(ab_num_format));
}

std::int16_t n_xls_format::of_set_align(const std::string& as_align) {
  const std::string name = normalised_name(as_align);
  for (const auto& entry : kAlignments) {
    if (entry.name != name) continue;
    // One call changes one axis, so "center" followed by "top" sets both. An unknown name leaves
    // both as they were.
    return entry.horizontal ? of_set_text_h_align(entry.code) : of_set_text_v_align(entry.code);
  }
  return rt::result::failed;
}

std::int16_t n_xls_format::of_set_text_wrap(bool ab_text_wrap) {
  ii_text_wrap = ab_text_wrap ? 1 : 0;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_bg_color(const std::string& as_color) {
  return of_set_bg_color(static_cast<std::int32_t>(of_get_color(as_color)));
}

std::int16_t n_xls_format::of_set_bg_color(std::int32_t al_colorindex) {
  // A background chosen without a pattern is moved when format_attributes::of_settle runs:
  // background 10 with an untouched foreground becomes foreground 10, background 64, pattern 1.
  ii_bg_color = mapped_colour(al_colorindex);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_border(std::int16_t ai_border_style) {
  of_set_left(ai_border_style);
  of_set_right(ai_border_style);
  of_set_top(ai_border_style);
  of_set_bottom(ai_border_style);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_border_color(std::int32_t al_color_index) {
  // The colour is stored even for a side without a line, but of_settle resets it to 0 there, so it
  // lasts only if that side has a border style by then.
  of_set_left_color(al_color_index);
  of_set_right_color(al_color_index);
  of_set_top_color(al_color_index);
  of_set_bottom_color(al_color_index);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_border_color(const std::string& as_color) {
  of_set_left_color(as_color);
  of_set_right_color(as_color);
  of_set_top_color(as_color);
  of_set_bottom_color(as_color);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_bottom(std::int16_t ai_border_style) {
  ii_bottom = ai_border_style;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_right(std::int16_t ai_border_style) {
  ii_right = ai_border_style;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_left(std::int16_t ai_border_style) {
  ii_left = ai_border_style;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_top(std::int16_t ai_border_style) {
  ii_top = ai_border_style;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_bottom_color(std::int32_t al_color_index) {
  ii_bottom_color = mapped_colour(al_color_index);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_bottom_color(const std::string& as_color) {
  return of_set_bottom_color(static_cast<std::int32_t>(of_get_color(as_color)));
}

std::int16_t n_xls_format::of_set_left_color(std::int32_t al_color_index) {
  ii_left_color = mapped_colour(al_color_index);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_left_color(const std::string& as_color) {
  return of_set_left_color(static_cast<std::int32_t>(of_get_color(as_color)));
}

std::int16_t n_xls_format::of_set_right_color(std::int32_t al_color_index) {
  ii_right_color = mapped_colour(al_color_index);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_right_color(const std::string& as_color) {
  return of_set_right_color(static_cast<std::int32_t>(of_get_color(as_color)));
}

std::int16_t n_xls_format::of_set_top_color(std::int32_t al_color_index) {
  ii_top_color = mapped_colour(al_color_index);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_top_color(const std::string& as_color) {
  return of_set_top_color(static_cast<std::int32_t>(of_get_color(as_color)));
}

std::int16_t n_xls_format::of_set_underline(std::int16_t ai_style) {
  ii_underline = ai_style;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_rotation(std::int16_t ai_rotation) {
  // A rejected value leaves the earlier rotation in place; the script and pattern setters treat
  // bad codes the same way.
  if (ai_rotation < 0 || ai_rotation > 3) return rt::result::failed;
  ii_rotation = ai_rotation;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_script(std::int16_t ai_script) {
  if (ai_script < 0 || ai_script > 2) return rt::result::failed;
  ii_font_script = ai_script;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_outline(bool ab_option) {
  ii_font_outline = ab_option ? 1 : 0;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_hidden(bool ab_option) {
  ii_hidden = ab_option ? 1 : 0;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_locked(bool ab_option) {
  ii_locked = ab_option ? 1 : 0;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_strikeout(bool ab_option) {
  ii_font_strikeout = ab_option ? 1 : 0;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_text_justlast() {
  // No setter turns this off again; of_copy can, by taking over the other format's value.
  ii_text_justlast = 1;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_pattern(std::int16_t ai_pattern) {
  if (ai_pattern < 0 || ai_pattern > 18) return rt::result::failed;
  ii_pattern = ai_pattern;
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_fg_color(const std::string& as_color) {
  return of_set_fg_color(static_cast<std::int32_t>(of_get_color(as_color)));
}

std::int16_t n_xls_format::of_set_fg_color(std::int32_t al_colorindex) {
  ii_fg_color = mapped_colour(al_colorindex);
  return rt::result::done;
}

// Code 6 is the one that of_set_align("merge") stores. This is a horizontal alignment and does not
// touch the ii_merge_range flag.
std::int16_t n_xls_format::of_set_merge() { return of_set_text_h_align(6); }

std::int16_t n_xls_format::of_copy(const n_xls_format& anvo_format) {
  if (&anvo_format == this) return rt::result::done;
  // Each cast assigns just one base struct, since assignment of the whole class is deleted. State
  // added by a derived class is not copied here and needs an override. ii_xf_index is left out
  // because it belongs to the target's own registration.
  static_cast<xls::font_fields&>(*this) = anvo_format;
  static_cast<xls::cell_fields&>(*this) = anvo_format;
  ii_font_index = anvo_format.ii_font_index;
  return rt::result::done;
}

std::string n_xls_format::of_get_font_key() const {
  std::string key = padded(static_cast<std::int64_t>(is_font.size()), 3);
  key += is_font;
  font_fields::for_each_number(
      [&key](std::int64_t value, int digits) { key += padded(value, digits); });
  // After this step the names "A B" and "A_B" give the same key, so the key cannot decide whether
  // two fonts may share a record; the identity does that.
  return blanks_as_underscores(std::move(key));
}

std::string n_xls_format::of_get_format_key() const {
  // A default format starts "00000" for the index and "000" for the empty text, followed by the
  // cell numbers and then the font key.
  std::string key = padded(ii_num_format, 5);
  key += padded(static_cast<std::int64_t>(is_num_format.size()), 3);
  key += is_num_format;
  cell_fields::for_each_number(
      [&key](std::int64_t value, int digits) { key += padded(value, digits); });
  key += of_get_font_key();
  return blanks_as_underscores(std::move(key));
}

std::string n_xls_format::of_get_font_identity() const {
  std::string id;
  // The default font gives "5:Arial10;0;0;0;400;0;0;0;0;32767;0;" when the name bytes are the
  // code-page text.
  add_bytes(id, of_font_name_bytes());
  font_fields::for_each_number([&id](std::int64_t value, int) { add_number(id, value); });
  return id;
}

std::string n_xls_format::of_get_format_identity() const {
  std::string id;
  add_number(id, ii_num_format);
  add_bytes(id, of_num_format_bytes());
  cell_fields::for_each_number([&id](std::int64_t value, int) { add_number(id, value); });
  // The font enters by content and not by ii_font_index, so the identity does not depend on
  // whether the FONT list has been numbered yet. It does follow the current field values, so it
  // can differ before and after of_settle changes the colours.
  id += of_get_font_identity();
  return id;
}

std::uint16_t n_xls_format::of_get_color(const std::string& as_color) const {
  const std::string name = normalised_name(as_color);
  if (name.empty()) return 0x7FFF;
  for (const auto& [colour, index] : kColours) {
    if (colour == name) return index;
  }
  return 0x7FFF;
}

// The base class has no record layout of its own and returns an empty blob; the file version
// supplies the FONT and XF builders.
rt::blob n_xls_format::of_get_font() const { return {}; }

rt::blob n_xls_format::of_get_xf(const std::string&) { return {}; }

std::uint32_t n_xls_format::of_field(std::int32_t al_value, int ai_bits) {
  // Three bits give the mask 7, so 9 is cut to 1. ai_bits must stay below 32, because a shift by
  // the full width is undefined.
  return static_cast<std::uint32_t>(al_value) & ((1u << ai_bits) - 1u);
}

void n_xls_format::of_append_font_start(xls::biff_record& ab_record) const {
  // The products add up like separate bits only while each flag is 0 or 1, as the setters store
  // them. Italic with strikeout gives 0x0A.
  const std::uint32_t grbit = static_cast<std::uint32_t>(
      ii_italic * 0x02 + ii_font_strikeout * 0x08 + ii_font_outline * 0x10 + ii_font_shadow * 0x20);
  // The calls fix the byte order of the record. The default size 10 is written as 200.
  ab_record
      .v(static_cast<std::uint32_t>(ii_size * 20))  // dyHeight, twentieths of a point
      .v(grbit)
      .v(ii_color)
      .v(static_cast<std::uint32_t>(ii_bold))
      .v(static_cast<std::uint32_t>(ii_font_script))
      .C(static_cast<std::uint32_t>(ii_underline))
      .C(static_cast<std::uint32_t>(ii_font_family));
}

void n_xls_format::of_append_xf_start(xls::biff_record& ab_record,
                                      const std::string& as_style) const {
  // In 0xFFF5 the upper twelve bits hold the "no parent" value 0xFFF and the low bits mark a
  // locked style. A cell XF leaves the upper bits 0, which makes XF 0 its parent: locked gives 1,
  // locked and hidden give 3. The match with "style" is case-sensitive.
  const std::uint32_t type_prot =
      as_style == "style" ? 0xFFF5u : of_field(ii_hidden, 1) * 2 + of_field(ii_locked, 1);
  // ii_font_index must already be set by globals::of_font_records; until then it is 0, the default
  // font.
  ab_record.v(ii_font_index).v(static_cast<std::uint32_t>(ii_num_format)).v(type_prot);
}

std::uint32_t n_xls_format::of_xf_align() const {
  // Horizontal takes bits 0 to 2, wrap bit 3, vertical bits 4 to 6 and justify last bit 7. The
  // defaults give 0x20; centred, wrapped and bottom-aligned gives 2 + 8 + 0x20 = 0x2A. Rotation is
  // not included.
  return of_field(ii_text_h_align, 3) + of_field(ii_text_wrap, 1) * 0x08 +
         of_field(ii_text_v_align, 3) * 0x10 + of_field(ii_text_justlast, 1) * 0x80;
}

std::int16_t n_xls_format::of_set_merge_range() {
  // The flag is part of the key and the identity, so a merged-range format does not compare equal
  // to the same format without it.
  ii_merge_range = 1;
  return rt::result::done;
}

std::uint16_t n_xls_format::of_get_xf_index() const {
  // Before registration this gives 0, which cannot be told apart from a real index 0.
  return static_cast<std::uint16_t>(ii_xf_index);
}

std::int16_t n_xls_format::of_set_text_v_align(std::uint16_t ai_align) {
  ii_text_v_align = static_cast<std::int16_t>(ai_align);
  return rt::result::done;
}

std::int16_t n_xls_format::of_set_text_h_align(std::uint16_t ai_align) {
  ii_text_h_align = static_cast<std::int16_t>(ai_align);
  return rt::result::done;
}

// of_get_font_identity calls this hook, so an override that returns UTF-16LE bytes keeps apart
// names that look alike once converted to the code page.
std::string n_xls_format::of_font_name_bytes() const { return is_font; }

std::string n_xls_format::of_num_format_bytes() const { return is_num_format; }
