// n_dwr_field: reads one report object through the report control and builds its cell
// formats. A property given by an expression comes back as "default<TAB>expression" (each
// part optionally quoted); the static default builds the base format, the expression is
// evaluated per row into a copy of it.
#include "export/layout/n_dwr_field.h"

#include <cstdlib>
#include <unordered_map>

#include "export/layout/n_dwr_colors.h"
#include "export/layout/n_dwr_report_text.h"
#include "export/services/n_dwr_string.h"
#include "export/reportcontrol.h"
#include "runtime/report/report_paths.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"

namespace txt = n_dwr_report_text;

namespace {

constexpr char kTab = '\t';

bool no_value(const std::optional<std::string>& reply) {
  return !reply || *reply == "!" || *reply == "?" || reply->empty();
}

bool yes_or_one(const std::string& value) { return txt::lower(value) == "yes" || value == "1"; }

// Replaces each occurrence of a keyword, found ignoring case, by its replacement; the search
// starts again from the beginning after each replacement.
void replace_keyword(std::string& text, const std::string& keyword,
                     const std::string& replacement) {
  for (auto at = txt::find_text(txt::lower(text), keyword); at != std::string::npos;
       at = txt::find_text(txt::lower(text), keyword)) {
    text.replace(at, keyword.size(), replacement);
  }
}

}  // namespace

n_dwr_field::n_dwr_field() = default;
n_dwr_field::~n_dwr_field() = default;

std::optional<std::string> n_dwr_field::describe(const std::string& path) {
  return idw_dw->Describe(path);
}

std::optional<std::string> n_dwr_field::evaluate_request(const std::string& expression,
                                                         std::int32_t row) {
  return describe(report_paths::evaluate(expression, row));
}

std::int16_t n_dwr_field::of_register(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                                      n_dwr_colors* anvo_colors) {
  idw_dw = adw_dw;
  invo_writer = anvo_writer;
  invo_colors = anvo_colors;
  return 1;
}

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
      return -1;  // not a kind the export writes
  }
  il_dw_row_count = idw_dw->RowCount();
  ii_column_display_type = of_get_column_display_type();
  return of_setformat();
}

std::int32_t n_dwr_field::of_describe_expr(const std::string& as_expr, std::int32_t al_row) {
  // A property without an expression has one value for every row; it is read once.
  if (auto known = static_values.find(as_expr); known != static_values.end()) {
    return known->second;
  }
  std::optional<std::string> reply = describe(as_expr);
  const bool expression = reply && reply->find(kTab) != std::string::npos;
  if (expression) {
    std::string text = reply->substr(reply->find(kTab) + 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    text = n_dwr_string().of_globalreplace(text, "'", "~'").value_or("");
    reply = evaluate_request(text, al_row);
  }
  const std::int32_t value = txt::is_number(reply) ? txt::to_long(reply) : -1;
  if (!expression) static_values.emplace(as_expr, value);
  return value;
}

std::int32_t n_dwr_field::of_get_x1() { return of_describe_expr(is_dwo_name + ".x", 1); }

std::int32_t n_dwr_field::of_get_x2() {
  return of_describe_expr(is_dwo_name + ".x", 1) + of_describe_expr(is_dwo_name + ".width", 1);
}

std::int32_t n_dwr_field::of_get_y1() { return of_describe_expr(is_dwo_name + ".y", 1); }

std::int32_t n_dwr_field::of_get_y2() {
  return of_describe_expr(is_dwo_name + ".y", 1) + of_describe_expr(is_dwo_name + ".height", 1);
}

std::int32_t n_dwr_field::of_get_y1(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return 0;
  return of_describe_expr(is_dwo_name + ".y", row);
}

std::int32_t n_dwr_field::of_get_y2(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return 0;
  return of_describe_expr(is_dwo_name + ".y", row) + of_describe_expr(is_dwo_name + ".height", row);
}

std::int16_t n_dwr_field::of_get_visible(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return 0;
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(of_describe_expr(is_dwo_name + ".visible", row)));
}

n_dwr_value n_dwr_field::of_getvalue(std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return {};
  auto text_or_null = [](const std::optional<std::string>& text) -> n_dwr_value {
    if (!text) return {};
    return *text;
  };
  if (ii_dwo_type == 3) return text_or_null(is_text);
  if (ii_dwo_type != 1 && ii_dwo_type != 2) return {};
  if (ii_column_display_type != 1) {
    return text_or_null(
        evaluate_request("LookUpDisplay(" + is_dwo_name + ")", row));
  }
  if (is_coltype == "s") {
    const auto column = static_cast<std::int16_t>(of_describe_expr(is_dwo_name + ".id", row));
    if (column >= 1) return text_or_null(idw_dw->GetObjectData(row, column));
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
  return {};
}

std::string n_dwr_field::of_get_item_coltype() {
  const std::optional<std::string> reply = describe(is_dwo_name + ".coltype");
  if (!reply) return "-";
  std::string type = txt::trim(txt::lower(*reply));
  if (const auto open = type.find('('); open != std::string::npos) {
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
  return "-";
}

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
  if (applies(".RadioButtons.Columns", true)) return 1;
  const auto code_table = describe(is_dwo_name + ".Edit.CodeTable");
  if (code_table && txt::lower(*code_table) == "yes") return 5;
  return 1;
}

std::optional<std::string> n_dwr_field::of_unquote(std::optional<std::string> as_str) {
  if (!as_str) return as_str;
  std::string& text = *as_str;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
      text.find_first_of("\r\n") != std::string::npos) {
    text = text.substr(1, text.size() - 2);
  }
  for (auto at = text.find("~\""); at != std::string::npos; at = text.find("~\"")) {
    text.replace(at, 2, "\"");
  }
  return as_str;
}

std::optional<std::string> n_dwr_field::of_change_format(std::optional<std::string>& as_format,
                                                         const std::string& as_type) const {
  if (as_format) {
    std::string& text = *as_format;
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
    if (text.find(';') != std::string::npos) {
      const n_dwr_string strings;
      n_dwr_string::text_array sections;
      strings.of_parsetoarray(text, std::string(";"), sections);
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
  if (ii_colsize > 255) as_format = std::string();
  return as_format;
}

std::int16_t n_dwr_field::of_check_property(const std::string& as_property_name,
                                            bool& ab_is_expression, std::string& as_expression,
                                            std::string& as_value) {
  const std::optional<std::string> reply = describe(is_dwo_name + "." + as_property_name);
  if (no_value(reply)) return -1;
  const auto tab = reply->find(kTab);
  if (tab == std::string::npos) {
    as_value = *reply;
    return 1;
  }
  as_expression = reply->substr(tab + 1);
  if (!as_expression.empty() && as_expression.back() == '"') as_expression.pop_back();
  ab_is_expression = !txt::trim(as_expression).empty();
  std::string value = reply->substr(0, tab);
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  as_value = value;
  return 1;
}

std::string n_dwr_field::of_descr_numformat() {
  std::string value;
  if (of_check_property("Format", ib_format_expr, is_format_expr, value) != 1) return "";
  return value;
}

std::string n_dwr_field::of_descr_font_face() {
  std::string value;
  if (of_check_property("Font.Face", ib_font_face_expr, is_font_face_expr, value) != 1) {
    return "Arial";
  }
  return value;
}

std::int32_t n_dwr_field::of_descr_font_height() {
  std::string value;
  if (of_check_property("Font.Height", ib_font_height_expr, is_font_height_expr, value) != 1) {
    return 10;
  }
  if (!txt::is_number(value)) return 10;
  return std::abs(txt::to_integer(value));
}

bool n_dwr_field::of_descr_font_italic() {
  std::string value;
  if (of_check_property("Font.Italic", ib_font_italic_expr, is_font_italic_expr, value) != 1) {
    return false;
  }
  return yes_or_one(value);
}

std::int16_t n_dwr_field::of_descr_font_underline() {
  std::string value;
  if (of_check_property("font.underline", ib_font_underline_expr, is_font_underline_expr, value) !=
      1) {
    return 0;
  }
  return yes_or_one(value) ? 1 : 0;
}

bool n_dwr_field::of_descr_font_weight() {
  std::string value;
  if (of_check_property("font.weight", ib_font_weight_expr, is_font_weight_expr, value) != 1) {
    return false;
  }
  return txt::is_number(value) && std::abs(txt::to_integer(value)) == 700;
}

std::string n_dwr_field::alignment_of(const std::string& value) const {
  if (value == "0") return "left";
  if (value == "1") return "right";
  if (value == "2") return "center";
  if (value == "3") return "justify";
  return is_coltype == "n" ? "right" : "left";
}

std::string n_dwr_field::of_descr_alignment() {
  std::string value;
  if (of_check_property("alignment", ib_alignment_expr, is_alignment_expr, value) != 1) {
    return alignment_of("");
  }
  return alignment_of(value);
}

std::int16_t n_dwr_field::color_index(const std::optional<std::string>& value) {
  if (!txt::is_number(value)) return -1;
  const std::int32_t color = txt::to_long(value);
  if (n_dwr_colors::of_is_transparent(color)) return -1;
  const auto rgb = invo_colors->of_get_color(color);
  if (!rgb) return -1;
  return invo_colors->of_get_custom_color_index(*rgb);
}

std::int16_t n_dwr_field::of_descr_bg_color() {
  const auto mode = describe(is_dwo_name + ".Background.Mode");
  if (mode && *mode == "1") return -1;  // transparent background
  std::string value;
  if (of_check_property("Background.Color", ib_bg_color_expr, is_bg_color_expr, value) != 1) {
    return -1;
  }
  return color_index(value);
}

std::int16_t n_dwr_field::of_descr_color() {
  std::string value;
  if (of_check_property("Color", ib_color_expr, is_color_expr, value) != 1) return -1;
  return color_index(value);
}

std::int16_t n_dwr_field::of_setformat() {
  invo_format = invo_writer != nullptr ? invo_writer->of_addformat() : nullptr;
  if (!invo_format) return -1;
  n_xls_format& format = *invo_format;

  std::optional<std::string> num_format = of_descr_numformat();
  if (num_format->empty()) num_format = "[General]";
  of_change_format(num_format, is_coltype);
  format.of_set_num_format(num_format.value_or(""));
  format.of_set_font(of_descr_font_face());
  format.of_set_size(static_cast<std::int16_t>(of_descr_font_height()));
  format.of_set_italic(of_descr_font_italic());
  format.of_set_underline(of_descr_font_underline());
  format.of_set_bold(of_descr_font_weight());
  format.of_set_align(of_descr_alignment());
  format.of_set_align("top");
  if (is_coltype == "s") format.of_set_text_wrap(true);
  if (const std::int16_t index = of_descr_color(); index > 0) format.of_set_color(index);
  if (const std::int16_t index = of_descr_bg_color(); index > 0) format.of_set_bg_color(index);

  const auto border = describe(is_dwo_name + ".Border");
  if (txt::is_number(border) && txt::to_integer(border) > 0) {
    format.of_set_border(1);
  } else if (txt::to_integer(describe(report_paths::kProcessing)) == 1) {
    format.of_set_border(7);  // hair lines stand in for the grid lines of a grid report
  }

  ib_custom_format = ib_color_expr || ib_bg_color_expr || ib_alignment_expr || ib_font_face_expr ||
                     ib_font_height_expr || ib_font_italic_expr || ib_font_underline_expr ||
                     ib_font_weight_expr || ib_format_expr;
  return 1;
}

n_dwr_field::format_ptr n_dwr_field::of_get_format(std::int32_t al_row) {
  if (!ib_custom_format) return invo_format;
  if (field_row(al_row) > il_dw_row_count) return invo_format;
  format_ptr copy = invo_writer->of_addformat();
  if (!copy) return nullptr;
  copy->of_copy(*invo_format);
  if (ib_bg_color_expr) of_eval_bg_color(*copy, al_row);
  if (ib_color_expr) of_eval_color(*copy, al_row);
  if (ib_format_expr) of_eval_numformat(*copy, al_row);
  if (ib_font_face_expr) of_eval_font_face(*copy, al_row);
  if (ib_font_underline_expr) of_eval_font_underline(*copy, al_row);
  if (ib_font_italic_expr) of_eval_font_italic(*copy, al_row);
  if (ib_font_weight_expr) of_eval_font_weight(*copy, al_row);
  if (ib_alignment_expr) of_eval_alignment(*copy, al_row);
  if (ib_font_height_expr) of_eval_font_height(*copy, al_row);
  return copy;
}

std::int16_t n_dwr_field::eval_color_index(const std::string& expression, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  return color_index(evaluate_request(expression, row));
}

std::int16_t n_dwr_field::of_eval_bg_color(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int16_t index = eval_color_index(is_bg_color_expr, al_row);
  if (index < 1) return -1;
  anvo_format.of_set_bg_color(index);
  return 1;
}

std::int16_t n_dwr_field::of_eval_color(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int16_t index = eval_color_index(is_color_expr, al_row);
  if (index < 1) return -1;
  anvo_format.of_set_color(index);
  return 1;
}

std::int16_t n_dwr_field::of_eval_numformat(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  std::optional<std::string> value = evaluate_request(is_format_expr, row);
  if (value) value = txt::trim(*value);
  if (!value || value->empty()) value = "[General]";
  of_change_format(value, is_coltype);
  anvo_format.of_set_num_format(value.value_or(""));
  return 1;
}

std::int16_t n_dwr_field::of_eval_font_face(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  const auto value = evaluate_request(is_font_face_expr, row);
  if (!value || txt::trim(*value).empty()) return -1;
  anvo_format.of_set_font(txt::trim(*value));
  return 1;
}

std::int16_t n_dwr_field::of_eval_font_height(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  const auto value = evaluate_request(is_font_height_expr, row);
  if (!txt::is_number(value)) return -1;
  anvo_format.of_set_size(static_cast<std::int16_t>(std::abs(txt::to_integer(value))));
  return 1;
}

std::int16_t n_dwr_field::of_eval_font_italic(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  anvo_format.of_set_italic(yes_or_one(evaluate_request(is_font_italic_expr, row).value_or("")));
  return 1;
}

std::int16_t n_dwr_field::of_eval_font_underline(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  const bool on = yes_or_one(evaluate_request(is_font_underline_expr, row).value_or(""));
  anvo_format.of_set_underline(on ? 1 : 0);
  return 1;
}

std::int16_t n_dwr_field::of_eval_font_weight(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  const auto value = evaluate_request(is_font_weight_expr, row);
  anvo_format.of_set_bold(txt::is_number(value) && std::abs(txt::to_integer(value)) == 700);
  return 1;
}

std::int16_t n_dwr_field::of_eval_alignment(n_xls_format& anvo_format, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  const auto value = evaluate_request(is_alignment_expr, row);
  anvo_format.of_set_align(alignment_of(value ? txt::trim(*value) : std::string()));
  return 1;
}

std::int16_t n_dwr_field::raw_color_index(const std::string& expression, std::int32_t al_row) {
  const std::int32_t row = field_row(al_row);
  if (row > il_dw_row_count) return -1;
  const auto reply = evaluate_request(expression, row);
  if (!reply) return -1;
  const std::int32_t color = txt::to_long(reply);
  if (color < 0) return -1;
  return invo_colors->of_get_custom_color_index(color);
}

std::int16_t n_dwr_field::of_set_color(n_xls_format& a_format, std::int32_t al_row) {
  if (const std::int16_t index = raw_color_index(is_color_expr, al_row); index >= 1) {
    a_format.of_set_color(index);
  }
  return 1;
}

std::int16_t n_dwr_field::of_set_bg_color(n_xls_format& a_format, std::int32_t al_row) {
  if (const std::int16_t index = raw_color_index(is_bg_color_expr, al_row); index >= 1) {
    a_format.of_set_bg_color(index);
  }
  return 1;
}
