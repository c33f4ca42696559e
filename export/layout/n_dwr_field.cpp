// n_dwr_field: reads one report object through the report control and builds its cell
// formats. A property given by an expression comes back as "default<TAB>expression" (each
// part optionally quoted); the static default builds the base format, the expression is
// evaluated per row into a copy of it.
#include "export/layout/n_dwr_field.h"

#include <cstdlib>
#include <unordered_map>

#include "export/layout/n_dwr_colors.h"
#include "export/layout/report_text.h"
#include "export/reportcontrol.h"
#include "export/services/n_dwr_string.h"
#include "runtime/report/report_paths.h"
#include "runtime/result_codes.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"

namespace txt = report_text;

namespace {

constexpr char kTab = '\t';

// The replies "!" and "?" count as no value, just like null and empty text, so callers fall back
// to their defaults.
bool no_value(const std::optional<std::string>& reply) {
  return !reply || *reply == "!" || *reply == "?" || reply->empty();
}

bool yes_or_one(const std::string& value) { return txt::lower(value) == "yes" || value == "1"; }

// A font size reply: its magnitude, null when not numeric.
std::optional<std::int32_t> size_of(const std::optional<std::string>& value) {
  if (!txt::is_number(value)) return std::nullopt;
  return std::abs(txt::to_integer(value));
}

// A font weight reply: bold at 700.
bool is_bold(const std::optional<std::string>& value) {
  // Only a magnitude of exactly 700 counts: "-700" is bold, "600" and "800" are not.
  return txt::is_number(value) && std::abs(txt::to_integer(value)) == 700;
}

// Replaces each occurrence of a keyword, found ignoring case, by its replacement; the search
// starts again from the beginning after each replacement.
void replace_keyword(std::string& text, const std::string& keyword,
                     const std::string& replacement) {
  // The keyword must be in lower case, because it is looked for in a lowered copy. The replacement
  // must not contain the keyword, or the loop would not end. The position found in the copy is
  // applied to the original text, which relies on lowering to keep the length.
  for (auto at = txt::find_text(txt::lower(text), keyword); at != std::string::npos;
       at = txt::find_text(txt::lower(text), keyword)) {
    text.replace(at, keyword.size(), replacement);
  }
}

}  // namespace

// The format properties a field reads: the path under the object and what a row's value of
// its expression sets on the format's copy. Rows evaluate in this order.
const std::array<n_dwr_field::property_spec, n_dwr_field::kPropertyCount>
    n_dwr_field::kFieldProperties = {{
        {report_paths::kBackgroundColor, &n_dwr_field::set_bg_color},
        {report_paths::kColor, &n_dwr_field::set_color},
        {report_paths::kFormat, &n_dwr_field::set_numformat},
        {report_paths::kFontFace, &n_dwr_field::set_font_face},
        {report_paths::kFontUnderline, &n_dwr_field::set_font_underline},
        {report_paths::kFontItalic, &n_dwr_field::set_font_italic},
        {report_paths::kFontWeight, &n_dwr_field::set_font_weight},
        {report_paths::kAlignment, &n_dwr_field::set_alignment},
        {report_paths::kFontHeight, &n_dwr_field::set_font_height},
    }};

n_dwr_field::n_dwr_field() = default;
n_dwr_field::~n_dwr_field() = default;

// Every property read goes through here and idw_dw is not checked, so of_register must have
// supplied a control first.
std::optional<std::string> n_dwr_field::describe(const std::string& path) {
  return idw_dw->Describe(path);
}

// The row is passed on as given; callers turn the data row into the field row and check it against
// il_dw_row_count beforehand.
std::optional<std::string> n_dwr_field::evaluate_request(const std::string& expression,
                                                         std::int32_t row) {
  return describe(report_paths::evaluate(expression, row));
}

// Keeps plain pointers that the field does not own, so all three objects must outlive its use. A
// null writer is accepted here but makes of_init fail later, when of_setformat asks it for a
// format.
std::int16_t n_dwr_field::of_register(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                                      n_dwr_colors* anvo_colors) {
  idw_dw = adw_dw;
  invo_writer = anvo_writer;
  invo_colors = anvo_colors;
  return rt::result::done;
}

// The order matters. The name comes first because property paths are built from it, and the column
// type is settled before of_setformat, which uses it for the number format, the alignment and text
// wrapping. An unknown kind returns before any format is requested from the writer.
std::int16_t n_dwr_field::of_init(const std::string& as_dwo_name, std::int16_t ai_dwo_type) {
  is_dwo_name = as_dwo_name;
  ii_dwo_type = ai_dwo_type;
  switch (ai_dwo_type) {
    case 1:
    case 2:
      is_coltype = of_get_item_coltype();
      break;
    case 3:
      is_coltype = "s";
      is_text = of_unquote(describe(is_dwo_name + ".text"));
      break;
    default:
      return rt::result::failed;  // not a kind the export writes
  }
  // Read once; the per-row methods compare their field row with this number, so it must be in
  // place before they are called.
  il_dw_row_count = idw_dw->RowCount();
  ii_column_display_type = of_get_column_display_type();
  return of_setformat();
}

// Resolves one numeric property. A plain reply such as "120" is converted and remembered under its
// path, and al_row then plays no part. A reply with a tab is described and evaluated anew on each
// call. The row is not range-checked here; the per-row callers do that.
std::int32_t n_dwr_field::of_describe_expr(const std::string& as_expr, std::int32_t al_row) {
  // A property without an expression has one value for every row; it is read once.
  if (auto known = static_values.find(as_expr); known != static_values.end()) {
    return known->second;
  }
  std::optional<std::string> reply = describe(as_expr);
  const bool expression = reply && reply->find(kTab) != std::string::npos;
  if (expression) {
    // For a quoted reply holding 0, a tab and if(a='x',1,2), the part after the tab loses its
    // closing quote and its single quotes become ~' before it is evaluated.
    std::string text = reply->substr(reply->find(kTab) + 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    text = n_dwr_string().of_globalreplace(text, "'", "~'").value_or("");
    reply = evaluate_request(text, al_row);
  }
  // A null or non-numeric reply becomes -1, and for a property without an expression that -1 is
  // remembered as well.
  const std::int32_t value = txt::is_number(reply) ? txt::to_long(reply) : -1;
  if (!expression) static_values.emplace(as_expr, value);
  return value;
}

// Returns a reference into row_paths, so per-row reads build no strings. The four paths are
// rebuilt when the object's name has changed, and a reference taken earlier then shows the new
// path.
const std::string& n_dwr_field::row_path(row_property property) {
  if (row_paths[0].empty() || row_paths_name != is_dwo_name) {
    row_paths_name = is_dwo_name;
    // The order must match the row_property enumerators, because the enumerator's value is used as
    // the index.
    row_paths = {is_dwo_name + ".y", is_dwo_name + ".height", is_dwo_name + ".visible",
                 is_dwo_name + ".id"};
  }
  return row_paths[static_cast<std::size_t>(property)];
}

// Horizontal edges are taken from row 1 for the whole report; there is no per-row variant of them.
std::int32_t n_dwr_field::of_get_x1() { return of_describe_expr(is_dwo_name + ".x", 1); }

// The right edge is the left edge plus the width: x 100 and width 250 give 350.
std::int32_t n_dwr_field::of_get_x2() {
  return of_describe_expr(is_dwo_name + ".x", 1) + of_describe_expr(is_dwo_name + ".width", 1);
}

// The variants without a row argument read row 1 directly, applying neither ii_row_in_detail nor
// the row count check.
std::int32_t n_dwr_field::of_get_y1() { return of_describe_expr(is_dwo_name + ".y", 1); }

std::int32_t n_dwr_field::of_get_y2() {
  return of_describe_expr(is_dwo_name + ".y", 1) + of_describe_expr(is_dwo_name + ".height", 1);
}

// With ii_row_in_detail 2, data row 3 reads field row 4. If the report has only 3 rows, the answer
// is 0 and nothing is described.
std::int32_t n_dwr_field::of_get_y1(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return 0;
  return of_describe_expr(row_path(row_property::y), row);
}

std::int32_t n_dwr_field::of_get_y2(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return 0;
  // Top and height are read for the same field row, as either one may be given by an expression.
  return of_describe_expr(row_path(row_property::y), row) +
         of_describe_expr(row_path(row_property::height), row);
}

std::int16_t n_dwr_field::of_get_visible(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return 0;
  // The cast keeps the low 16 bits, so the -1 of an unreadable property stays -1.
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(of_describe_expr(row_path(row_property::visible), row)));
}

// Picks the source of the value: the stored text for kind 3, the displayed text for columns with a
// display type other than 1, and otherwise a read that fits the column type. A null reply from the
// report becomes an empty rc_value. A field row past the last row is empty too, even for a text
// object.
rc_value n_dwr_field::of_getvalue(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return {};
  auto text_or_null = [](const std::optional<std::string>& text) -> rc_value {
    if (!text) return {};
    return *text;
  };
  if (ii_dwo_type == 3) return text_or_null(is_text);
  if (ii_dwo_type != 1 && ii_dwo_type != 2) return {};
  // These columns store a code while the report shows a text, so the shown text is exported
  // whatever the column type is.
  if (ii_column_display_type != 1) {
    return text_or_null(evaluate_request("LookUpDisplay(" + is_dwo_name + ")", row));
  }
  if (is_coltype == "s") {
    const auto column =
        static_cast<std::int16_t>(of_describe_expr(row_path(row_property::id), row));
    // A column number of 1 or more allows a direct read of the data. Without one, for example when
    // the id is unreadable and comes back as -1, the object's name is evaluated as an expression
    // instead.
    if (column >= 1) {
      // The UTF-16 read applies only to this direct path; looked-up and evaluated texts are
      // returned as ordinary strings.
      if (unicode_text) return idw_dw->object_data_unicode(row, column);
      return text_or_null(idw_dw->GetObjectData(row, column));
    }
    return text_or_null(evaluate_request(is_dwo_name, row));
  }
  if (is_coltype == "n") {
    if (auto value = idw_dw->GetItemDecimal(row, is_dwo_name)) return *value;
    // A computed number that the report holds as a double.
    if (auto value = idw_dw->GetItemNumber(row, is_dwo_name)) return *value;
    return {};
  }
  if (is_coltype == "d") {
    if (auto value = idw_dw->GetItemDate(row, is_dwo_name)) return *value;
    return {};
  }
  if (is_coltype == "dt") {
    if (auto value = idw_dw->GetItemDateTime(row, is_dwo_name)) return *value;
    return {};
  }
  if (is_coltype == "t") {
    if (auto value = idw_dw->GetItemTime(row, is_dwo_name)) return *value;
    return {};
  }
  // Reached when the type is "-", meaning of_get_item_coltype did not recognise it.
  return {};
}

// Maps the report's type name to the short code that value reads, formats and alignment depend on,
// and stores the declared size in ii_colsize on the way. "char(20)" gives "s" with size 20, and
// "decimal(2)" gives "n" with size 2.
std::string n_dwr_field::of_get_item_coltype() {
  const std::optional<std::string> reply = describe(is_dwo_name + ".coltype");
  if (!reply) return "-";
  std::string type = txt::trim(txt::lower(*reply));
  if (const auto open = type.find('('); open != std::string::npos) {
    // The size ends at a comma if there is one, otherwise at the closing bracket; if neither
    // follows, the rest of the text is taken.
    auto close = type.find(',', open);
    if (close == std::string::npos) close = type.find(')', open);
    const std::string size =
        type.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    ii_colsize = txt::to_integer(size);
    type = txt::trim(type.substr(0, open));
  }
  if (type == "char") return "s";
  if (type == "decimal" || type == "int" || type == "long" || type == "number") return "n";
  if (type == "date") return "d";
  if (type == "datetime" || type == "timestamp") return "dt";
  if (type == "time") return "t";
  // Names outside these lists give "-", which gets the default left alignment and, when no lookup
  // applies, an empty value.
  return "-";
}

// The first matching edit style wins. Any result other than 1 makes of_getvalue export the
// looked-up display text, while 1 means the data itself is read. Computed fields and texts are
// always 1.
std::int16_t n_dwr_field::of_get_column_display_type() {
  if (ii_dwo_type != 1) return 1;
  auto applies = [this](const std::string& property, bool zero_is_none) {
    const auto reply = describe(is_dwo_name + property);
    if (no_value(reply)) return false;
    return !(zero_is_none && *reply == "0");
  };
  if (applies(".CheckBox.On", false)) return 2;
  if (applies(".DDDW.Name", false)) return 3;
  if (applies(".DDLB.Required", false)) return 4;
  // Radio buttons yield 1, and because they are tested before the code table, a column with both
  // does not reach 5. A column count of "0" means there are no radio buttons.
  if (applies(".RadioButtons.Columns", true)) return 1;
  const auto code_table = describe(is_dwo_name + ".Edit.CodeTable");
  if (code_table && txt::lower(*code_table) == "yes") return 5;
  return 1;
}

std::optional<std::string> n_dwr_field::of_unquote(std::optional<std::string> as_str) {
  if (!as_str) return as_str;
  std::string& text = *as_str;
  // The outer quotes are removed only from a text that contains a line break; a quoted text on a
  // single line keeps them.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
      text.find_first_of("\r\n") != std::string::npos) {
    text = text.substr(1, text.size() - 2);
  }
  // Each replacement shortens the text by one character, so the loop ends. As the search restarts
  // at the beginning, two tildes before a quote are both removed.
  for (auto at = text.find("~\""); at != std::string::npos; at = text.find("~\"")) {
    text.replace(at, 2, "\"");
  }
  return as_str;
}

// Changes as_format in place and returns a copy of the result. Keywords are replaced first and
// sections are cut afterwards, so a ';' is handled in the finished text. For type "n",
// "[General];[Red]0" becomes "@;[Red]0" and then "General;[Red]0".
std::optional<std::string> n_dwr_field::of_change_format(std::optional<std::string>& as_format,
                                                         const std::string& as_type) const {
  if (as_format) {
    std::string& text = *as_format;
    // An '@' anywhere discards the rest of the format and leaves the general format of the column
    // type.
    if (txt::contains_char(text, '@')) text = "[general]";
    std::string general = "@";
    if (is_coltype == "d") general = "dd.mm.yyyy";
    if (is_coltype == "dt") general = "dd.mm.yyyy hh:mm";
    if (is_coltype == "t") general = "hh:mm";
    replace_keyword(text, "[general]", general);
    replace_keyword(text, "[currency]", "$#,##0.00");
    replace_keyword(text, "[shortdate]", "dd.mm.yyyy");
    replace_keyword(text, "[date]", "dd.mm.yyyy");
    replace_keyword(text, "[time]", "hh:mm");
    // Quote conversion and the change from '@' to General happen only in formats with sections; a
    // lone "@" stays as it is.
    if (text.find(';') != std::string::npos) {
      const n_dwr_string strings;
      n_dwr_string::text_array sections;
      strings.of_parsetoarray(text, std::string(";"), sections);
      // Numbers keep the positive, negative and zero sections, so "0;;0;0" is cut to "0;;0". Other
      // types keep just the first section.
      const std::size_t keep = as_type == "n" ? 3 : 1;
      if (sections.size() > keep) sections.resize(keep);
      // Sections are joined with their empty ones kept: "0;;0" keeps negatives hidden.
      std::string joined;
      for (std::size_t i = 0; i < sections.size(); ++i) {
        // A single quote is never the trail byte of a double-byte character; "@" may be.
        const auto section = strings.of_globalreplace(sections[i], "'", "\"");
        if (i > 0) joined += ';';
        joined += txt::replace_char(section.value_or(""), '@', "General");
      }
      text = joined;
    }
  }
  // A declared size above 255, such as char(300), overrides everything above: the result is an
  // empty format, even when null was passed in.
  if (ii_colsize > 255) as_format = std::string();
  return as_format;
}

// Reads a reply of the form "0<TAB>if(a>0,255,0)" with surrounding quotes as value 0 and
// expression if(a>0,255,0). When there is no value, none of the output arguments is touched.
// Without a tab only as_value is written; the flag and the expression keep what the caller passed
// in.
std::int16_t n_dwr_field::of_check_property(const std::string& as_property_name,
                                            bool& ab_is_expression, std::string& as_expression,
                                            std::string& as_value) {
  const std::optional<std::string> reply = describe(is_dwo_name + "." + as_property_name);
  if (no_value(reply)) return rt::result::failed;
  const auto tab = reply->find(kTab);
  if (tab == std::string::npos) {
    as_value = *reply;
    return rt::result::done;
  }
  as_expression = reply->substr(tab + 1);
  // The quotes enclose the whole reply, so the closing one sits at the end of the expression and
  // the opening one at the start of the value.
  if (!as_expression.empty() && as_expression.back() == '"') as_expression.pop_back();
  // A blank expression does not count, and the property is then treated as static.
  ab_is_expression = !txt::trim(as_expression).empty();
  std::string value = reply->substr(0, tab);
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  as_value = value;
  return rt::result::done;
}

// Besides returning the static part, this records the expression in the property's slot.
// of_setformat and of_get_format rely on those slots, so the of_descr methods have to run before
// either looks at them. The enumerator indexes both tables, so kFieldProperties must keep the
// enum's order.
std::optional<std::string> n_dwr_field::read_property(field_property property) {
  property_expression& slot = expressions_[static_cast<std::size_t>(property)];
  std::string value;
  if (of_check_property(std::string(kFieldProperties[static_cast<std::size_t>(property)].path),
                        slot.is_expression, slot.expression, value) != rt::result::done) {
    return std::nullopt;
  }
  return value;
}

// Like the other of_descr methods, this also records the property's expression through
// read_property, so calling it is more than a read. An absent property gives a default: here an
// empty format.
std::string n_dwr_field::of_descr_numformat() {
  return read_property(field_property::numformat).value_or("");
}
std::string n_dwr_field::of_descr_font_face() {
  return read_property(field_property::font_face).value_or("Arial");
}
std::int32_t n_dwr_field::of_descr_font_height() {
  // A negative height counts by its magnitude, so -12 gives 12. A missing or non-numeric height
  // gives 10.
  return size_of(read_property(field_property::font_height)).value_or(10);
}
bool n_dwr_field::of_descr_font_italic() {
  return yes_or_one(read_property(field_property::font_italic).value_or(""));
}
std::int16_t n_dwr_field::of_descr_font_underline() {
  return yes_or_one(read_property(field_property::font_underline).value_or("")) ? 1 : 0;
}
bool n_dwr_field::of_descr_font_weight() {
  return is_bold(read_property(field_property::font_weight));
}
std::string n_dwr_field::of_descr_alignment() {
  return alignment_of(read_property(field_property::alignment).value_or(""));
}

std::string n_dwr_field::alignment_of(const std::string& value) const {
  if (value == "0") return "left";
  if (value == "1") return "right";
  if (value == "2") return "center";
  if (value == "3") return "justify";
  // Blank and unknown codes follow the column type: numbers go right, everything else left.
  return is_coltype == "n" ? "right" : "left";
}

// Turns a colour reply into a palette index, taking a new slot if the colour has not been met
// before. Resolving comes before the slot lookup: 0x40000000 becomes the RGB of the window
// background and gets an ordinary slot, not 65.
std::int16_t n_dwr_field::color_index(const std::optional<std::string>& value) {
  if (!txt::is_number(value)) return -1;
  const std::int32_t color = txt::to_long(value);
  // Tested on the raw value, before the colour is resolved and a slot is requested.
  if (n_dwr_colors::of_is_transparent(color)) return -1;
  const auto rgb = invo_colors->of_get_color(color);
  if (!rgb) return -1;
  return invo_colors->of_get_custom_color_index(*rgb);
}

std::int16_t n_dwr_field::of_descr_bg_color() {
  const auto mode = describe(is_dwo_name + ".Background.Mode");
  // Returning before read_property leaves the background's expression unrecorded, so of_get_format
  // does not evaluate it per row.
  if (mode && *mode == "1") return -1;  // transparent background
  const auto value = read_property(field_property::bg_color);
  return value ? color_index(value) : -1;
}

std::int16_t n_dwr_field::of_descr_color() {
  const auto value = read_property(field_property::color);
  return value ? color_index(value) : -1;
}

// Builds the base format from the static property values. The of_descr calls also fill the
// expression slots, which is why ib_custom_format is worked out at the very end.
std::int16_t n_dwr_field::of_setformat() {
  invo_format = invo_writer != nullptr ? invo_writer->of_addformat() : nullptr;
  if (!invo_format) return rt::result::failed;
  n_xls_format& format = *invo_format;

  std::optional<std::string> num_format = of_descr_numformat();
  // of_descr_numformat returns a plain string, so the optional is filled here. An empty format
  // becomes the general one, which of_change_format then adapts to the column type.
  if (num_format->empty()) num_format = "[General]";
  of_change_format(num_format, is_coltype);
  format.of_set_num_format(num_format.value_or(""));
  format.of_set_font(of_descr_font_face());
  format.of_set_size(static_cast<std::int16_t>(of_descr_font_height()));
  format.of_set_italic(of_descr_font_italic());
  format.of_set_underline(of_descr_font_underline());
  format.of_set_bold(of_descr_font_weight());
  format.of_set_align(of_descr_alignment());
  // A second call on purpose: the first sets the horizontal alignment, this one the vertical.
  format.of_set_align("top");
  if (is_coltype == "s") format.of_set_text_wrap(true);
  // An index of -1 (no colour, transparent or full palette) leaves the format's own colour alone.
  // Here the text colour claims its palette slot before the background does.
  if (const std::int16_t index = of_descr_color(); index > 0) format.of_set_color(index);
  if (const std::int16_t index = of_descr_bg_color(); index > 0) format.of_set_bg_color(index);

  const auto border = describe(is_dwo_name + ".Border");
  // Any positive border code, whatever its style, becomes border 1. Grid lines are considered only
  // when the object has no border of its own.
  if (txt::is_number(border) && txt::to_integer(border) > 0) {
    format.of_set_border(1);
  } else if (txt::to_integer(describe(report_paths::kProcessing)) == 1) {
    format.of_set_border(7);  // hair lines stand in for the grid lines of a grid report
  }

  ib_custom_format = false;
  for (const property_expression& slot : expressions_) ib_custom_format |= slot.is_expression;
  return rt::result::done;
}

// Without expressions all rows share the base format, so a caller that changes the returned object
// changes it for every row. With expressions each call adds a new format to the workbook, even for
// a row asked for before.
n_dwr_field::format_ptr n_dwr_field::of_get_format(std::int32_t al_row) {
  if (!ib_custom_format) return invo_format;
  if (field_row(al_row) > il_dw_row_count) return invo_format;
  format_ptr copy = invo_writer->of_addformat();
  if (!copy) return nullptr;
  // Copying first means that a property whose evaluation sets nothing keeps its base value; the
  // result of eval_property is therefore not checked.
  copy->of_copy(*invo_format);
  // In table order: the palette gets the background's colour before the text's.
  for (std::size_t i = 0; i < expressions_.size(); ++i) {
    if (expressions_[i].is_expression) eval_property(static_cast<field_property>(i), *copy, al_row);
  }
  return copy;
}

// Evaluates the recorded expression for the field row and hands the reply to the setter from
// kFieldProperties. The result is the setter's own, or a failure when the row lies past the
// report's end.
std::int16_t n_dwr_field::eval_property(field_property property, n_xls_format& anvo_format,
                                        std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return rt::result::failed;
  const auto& entry = kFieldProperties[static_cast<std::size_t>(property)];
  const auto reply =
      evaluate_request(expressions_[static_cast<std::size_t>(property)].expression, row);
  return (this->*entry.apply_row)(anvo_format, reply);
}

// This and the following of_eval methods each apply one property to a given format. They do not
// look at is_expression; of_get_format makes that check before it calls eval_property.
std::int16_t n_dwr_field::of_eval_bg_color(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::bg_color, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_color(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::color, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_numformat(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::numformat, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_font_face(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::font_face, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_font_height(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::font_height, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_font_italic(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::font_italic, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_font_underline(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::font_underline, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_font_weight(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::font_weight, anvo_format, al_row);
}
std::int16_t n_dwr_field::of_eval_alignment(n_xls_format& anvo_format, std::int32_t al_row) {
  return eval_property(field_property::alignment, anvo_format, al_row);
}

// What a row's reply sets on the format's copy; -1 when it sets nothing.
std::int16_t n_dwr_field::set_bg_color(n_xls_format& format,
                                       const std::optional<std::string>& reply) {
  const std::int16_t index = color_index(reply);
  // No usable colour means the copy keeps the colour it took over from the base format.
  if (index < 1) return rt::result::failed;
  format.of_set_bg_color(index);
  return rt::result::done;
}
std::int16_t n_dwr_field::set_color(n_xls_format& format, const std::optional<std::string>& reply) {
  const std::int16_t index = color_index(reply);
  if (index < 1) return rt::result::failed;
  format.of_set_color(index);
  return rt::result::done;
}
std::int16_t n_dwr_field::set_numformat(n_xls_format& format,
                                        const std::optional<std::string>& reply) {
  // Works on a copy because of_change_format writes to its argument. A blank or null reply resets
  // the row to the general format instead of keeping the base one.
  std::optional<std::string> value = reply;
  if (value) value = txt::trim(*value);
  if (!value || value->empty()) value = "[General]";
  of_change_format(value, is_coltype);
  format.of_set_num_format(value.value_or(""));
  return rt::result::done;
}
std::int16_t n_dwr_field::set_font_face(n_xls_format& format,
                                        const std::optional<std::string>& reply) {
  // A blank name keeps the base font.
  if (!reply || txt::trim(*reply).empty()) return rt::result::failed;
  format.of_set_font(txt::trim(*reply));
  return rt::result::done;
}
std::int16_t n_dwr_field::set_font_height(n_xls_format& format,
                                          const std::optional<std::string>& reply) {
  const auto size = size_of(reply);
  // A non-numeric reply keeps the base size; there is no fallback to 10 as in
  // of_descr_font_height.
  if (!size) return rt::result::failed;
  format.of_set_size(static_cast<std::int16_t>(*size));
  return rt::result::done;
}
std::int16_t n_dwr_field::set_font_italic(n_xls_format& format,
                                          const std::optional<std::string>& reply) {
  // A null reply switches italic off, even if the base format has it on.
  format.of_set_italic(yes_or_one(reply.value_or("")));
  return rt::result::done;
}
std::int16_t n_dwr_field::set_font_underline(n_xls_format& format,
                                             const std::optional<std::string>& reply) {
  format.of_set_underline(yes_or_one(reply.value_or("")) ? 1 : 0);
  return rt::result::done;
}
std::int16_t n_dwr_field::set_font_weight(n_xls_format& format,
                                          const std::optional<std::string>& reply) {
  // Set on every call, so a null reply or a weight other than 700 clears a bold taken from the
  // base format.
  format.of_set_bold(is_bold(reply));
  return rt::result::done;
}
std::int16_t n_dwr_field::set_alignment(n_xls_format& format,
                                        const std::optional<std::string>& reply) {
  // A null reply is treated as blank and gives the default alignment of the column type, not that
  // of the base format.
  format.of_set_align(alignment_of(reply ? txt::trim(*reply) : std::string()));
  return rt::result::done;
}

// Passes the evaluated number straight to the palette without of_get_color. 0x40000000 therefore
// gives index 65 here, where color_index would give an ordinary slot.
std::int16_t n_dwr_field::raw_color_index(const std::string& expression, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  const auto reply = evaluate_request(expression, row);
  if (!reply) return -1;
  const std::int32_t color = txt::to_long(reply);
  // Codes with the top bit set, such as 0x80000005, are negative and give no colour.
  if (color < 0) return -1;
  return invo_colors->of_get_custom_color_index(color);
}

// Uses the expression recorded by of_descr_color, so of_init must have run. Without a usable index
// the format is left unchanged, yet the result is still done.
std::int16_t n_dwr_field::of_set_color(n_xls_format& a_format, std::int32_t al_row) {
  if (const std::int16_t index = raw_color_index(
          expressions_[static_cast<std::size_t>(field_property::color)].expression, al_row);
      index >= 1) {
    a_format.of_set_color(index);
  }
  return rt::result::done;
}

// Works like of_set_color, with the background expression that of_descr_bg_color recorded.
std::int16_t n_dwr_field::of_set_bg_color(n_xls_format& a_format, std::int32_t al_row) {
  if (const std::int16_t index = raw_color_index(
          expressions_[static_cast<std::size_t>(field_property::bg_color)].expression, al_row);
      index >= 1) {
    a_format.of_set_bg_color(index);
  }
  return rt::result::done;
}
