// The workbook interface: format registry, aliases, the UTF-16LE forwarder and the
// rules both file versions share (custom colours, default palette, sheet names).
#include "xls/n_xls_workbook.h"

#include <string_view>

#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"

namespace {

// The XF index that a null format stands for, and the fallback of of_get_xf. It is also the first
// index of_reg_format hands out, because ii_xf_index starts at 14 and is raised before use; a null
// format therefore shares the XF of whatever format is registered first.
constexpr std::int32_t kDefaultXf = 15;

}  // namespace

n_xls_workbook::n_xls_workbook() = default;
n_xls_workbook::~n_xls_workbook() = default;

std::uint32_t n_xls_workbook::ue_add_string(const std::string&) { return 0; }

std::uint32_t n_xls_workbook::ue_add_unicode(const rt::utf16le&) { return 0; }

std::int16_t n_xls_workbook::of_create(const std::optional<std::string>&) { return 0; }

std::int16_t n_xls_workbook::of_close() { return 0; }

n_xls_worksheet* n_xls_workbook::of_addworksheet() { return of_add_worksheet(); }

n_xls_worksheet* n_xls_workbook::of_addworksheet(const rt::utf16le& ab_worksheetname) {
  return of_add_worksheet(ab_worksheetname);
}

n_xls_worksheet* n_xls_workbook::of_addworksheet(const std::string& as_worksheetname) {
  return of_add_worksheet(as_worksheetname);
}

n_xls_worksheet* n_xls_workbook::of_add_worksheet() { return nullptr; }

n_xls_worksheet* n_xls_workbook::of_add_worksheet(const rt::utf16le& ab_worksheetname) {
  // The converted name goes to the text overload through virtual dispatch, so a version that
  // overrides only that one also serves UTF-16LE callers.
  return of_add_worksheet(invo_sub.to_ansi(ab_worksheetname));
}

n_xls_worksheet* n_xls_workbook::of_add_worksheet(const std::string&) { return nullptr; }

n_xls_workbook::format_ref n_xls_workbook::of_addformat() { return of_add_format(); }

n_xls_workbook::format_ref n_xls_workbook::of_add_format() { return nullptr; }

// Every check comes before the write, so a refused call leaves the palette as it was. Success
// returns the colour index itself, not 1.
std::int16_t n_xls_workbook::of_set_custom_color(std::int16_t ai_index, std::int16_t ai_red,
                                                 std::int16_t ai_green, std::int16_t ai_blue) {
  // Only the 56 entries 8..63 exist in the palette; 64 is refused like any other.
  if (ai_index < 8 || ai_index > 63) {
    rt::show_error("Color index " + std::to_string(ai_index) + " outside range: 8 <= index <= 64",
                   rt::icon::information);
    return rt::result::failed;
  }
  for (std::int16_t component : {ai_red, ai_green, ai_blue}) {
    if (component < 0 || component > 255) {
      rt::show_error("Color component outside range: 0 <= color <= 255", rt::icon::information);
      return rt::result::failed;
    }
  }
  // Index 8 lands in row 0 and index 63 in row 55, the last of the 56 rows.
  ii_palette[static_cast<std::size_t>(ai_index - 8)] = {ai_red, ai_green, ai_blue, 0};
  return ai_index;
}

std::int16_t n_xls_workbook::of_set_temp_dir(const std::string&) { return 0; }

std::int16_t n_xls_workbook::of_set_codepage(std::uint16_t) { return 0; }

std::int16_t n_xls_workbook::of_set_palette_xl97() {
  // Replaces all 56 entries, so custom colours must be set after this call to survive it.
  ii_palette = of_default_palette();
  return rt::result::done;
}

std::int32_t n_xls_workbook::of_reg_format(const format_ref& anvo_format) {
  if (!anvo_format) return kDefaultXf;
  // Indexes handed out start at 15, so a value above 0 means already registered. The test does not
  // ask which workbook gave the index; a format object is therefore to be used with one workbook
  // only.
  if (anvo_format->ii_xf_index > 0) return anvo_format->ii_xf_index;
  std::string identity = anvo_format->of_get_format_identity();
  if (const auto found = invo_xfs.find(identity); found != invo_xfs.end()) {
    // Remembered on the format, so that its later cells skip the identity text.
    anvo_format->ii_xf_index = static_cast<std::int16_t>(found->second);
    return found->second;
  }
  // The index, the count and the list move together, which keeps entry i of invo_formats at XF 15
  // + i. Registering A, an equal B and a different C gives 15, 15 and 16, and only A and C enter
  // the list.
  ++ii_xf_index;
  ++il_formatindex;
  invo_formats.push_back(anvo_format);
  invo_xfs.emplace(std::move(identity), ii_xf_index);
  anvo_format->ii_xf_index = static_cast<std::int16_t>(ii_xf_index);
  return ii_xf_index;
}

// Does not store a found index on the format, so the identity text is built again at each call
// until the format is registered. A result of 15 may mean a null format, an unknown one or the
// first one registered.
std::int32_t n_xls_workbook::of_get_xf(const format_ref& anvo_format) const {
  if (!anvo_format) return kDefaultXf;
  if (anvo_format->ii_xf_index > 0) return anvo_format->ii_xf_index;
  const auto found = invo_xfs.find(anvo_format->of_get_format_identity());
  return found == invo_xfs.end() ? kDefaultXf : found->second;
}

const n_xls_workbook::palette& n_xls_workbook::of_default_palette() {
  // Built once, on the first call, and shared by reference. The order of the rows is the colour
  // index: row 2, pure red, is index 10. Colours repeat (blue is both index 12 and index 39), so a
  // colour value does not identify one index.
  static const palette kPalette{
      {{{0, 0, 0, 0}},       {{255, 255, 255, 0}}, {{255, 0, 0, 0}},     {{0, 255, 0, 0}},
       {{0, 0, 255, 0}},     {{255, 255, 0, 0}},   {{255, 0, 255, 0}},   {{0, 255, 255, 0}},
       {{128, 0, 0, 0}},     {{0, 128, 0, 0}},     {{0, 0, 128, 0}},     {{128, 128, 0, 0}},
       {{128, 0, 128, 0}},   {{0, 128, 128, 0}},   {{192, 192, 192, 0}}, {{128, 128, 128, 0}},
       {{153, 153, 255, 0}}, {{153, 51, 102, 0}},  {{255, 255, 204, 0}}, {{204, 255, 255, 0}},
       {{102, 0, 102, 0}},   {{255, 128, 128, 0}}, {{0, 102, 204, 0}},   {{204, 204, 255, 0}},
       {{0, 0, 128, 0}},     {{255, 0, 255, 0}},   {{255, 255, 0, 0}},   {{0, 255, 255, 0}},
       {{128, 0, 128, 0}},   {{128, 0, 0, 0}},     {{0, 128, 128, 0}},   {{0, 0, 255, 0}},
       {{0, 204, 255, 0}},   {{204, 255, 255, 0}}, {{204, 255, 204, 0}}, {{255, 255, 153, 0}},
       {{153, 204, 255, 0}}, {{255, 153, 204, 0}}, {{204, 153, 255, 0}}, {{255, 204, 153, 0}},
       {{51, 102, 255, 0}},  {{51, 204, 204, 0}},  {{153, 204, 0, 0}},   {{255, 204, 0, 0}},
       {{255, 153, 0, 0}},   {{255, 102, 0, 0}},   {{102, 102, 153, 0}}, {{150, 150, 150, 0}},
       {{0, 51, 102, 0}},    {{51, 153, 102, 0}},  {{0, 51, 0, 0}},      {{51, 51, 0, 0}},
       {{153, 51, 0, 0}},    {{153, 51, 102, 0}},  {{51, 51, 153, 0}},   {{51, 51, 51, 0}}}};
  return kPalette;
}

std::int16_t n_xls_workbook::of_check_sheet_name_length(std::size_t al_units) {
  // The unit is the caller's choice, as only a count arrives here: 31 passes, 32 is refused, and
  // so does 0 pass.
  if (al_units <= 31) return rt::result::done;
  rt::show_error("Length of Worksheet name must be less then 31 symbols", rt::icon::stopsign);
  return rt::result::failed;
}

std::int16_t n_xls_workbook::of_check_sheet_name_chars(const rt::utf16le& ab_name) {
  // Checked on the characters, not on code-page bytes: a double-byte character may
  // carry a '\\' as its second byte.
  for (std::size_t i = 0; i < ab_name.units(); ++i) {
    // The forbidden characters are all ASCII, so testing single UTF-16 units is enough: half of a
    // surrogate pair can never equal one of them. The first hit ends the scan, which gives one
    // message per name.
    if (std::u16string_view(u":*?/\\").find(ab_name.unit(i)) == std::u16string_view::npos) {
      continue;
    }
    rt::show_error("Invalid worksheet name", rt::icon::stopsign);
    return rt::result::failed;
  }
  return rt::result::done;
}

std::int16_t n_xls_workbook::of_check_sheet_name_chars(const std::string& as_name) {
  // A static method has no invo_sub to use, hence the temporary converter.
  return of_check_sheet_name_chars(n_xls_subroutines_v97().to_unicode(as_name));
}

void n_xls_workbook::of_show_duplicate_sheet_name() {
  rt::show_error("Duplicate worksheet name", rt::icon::stopsign);
}

std::string n_xls_workbook::of_default_sheet_name(const std::string& as_stem) const {
  // With two sheets present the stem "Sheet" gives "Sheet3". The names in use are not consulted,
  // so the result can equal a name given explicitly earlier.
  return as_stem + std::to_string(il_worksheetindex + 1);
}
