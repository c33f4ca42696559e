// n_dwr_field: one exported report object (column, computed field or text) of a band. It
// answers, per data row, where the object lies, whether it shows, which value it shows and
// which cell format its cell gets. Row-dependent reads use the field row: the data row plus
// ii_row_in_detail - 1 (an n-up detail band); a field row beyond the report's rows has no data.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "export/report_values.h"

class reportcontrol;
class n_xls_workbook;
class n_xls_format;
class n_dwr_colors;

class n_dwr_field {
 public:
  using format_ptr = std::shared_ptr<n_xls_format>;

  // The expression-capable format properties, in the order rows evaluate them (the table
  // of kFieldProperties in n_dwr_field.cpp gives each one's path and setter).
  enum class field_property : std::uint8_t {
    bg_color,
    color,
    numformat,
    font_face,
    font_underline,
    font_italic,
    font_weight,
    alignment,
    font_height,
  };
  static constexpr std::size_t kPropertyCount = 9;

  n_dwr_field();
  ~n_dwr_field();
  n_dwr_field(const n_dwr_field&) = delete;
  n_dwr_field& operator=(const n_dwr_field&) = delete;

  // Set by the band.
  std::int32_t il_xsplit_ind_from = 0;
  std::int32_t il_xsplit_ind_to = 0;
  std::int32_t il_ysplit_ind_from = 0;
  std::int32_t il_ysplit_ind_to = 0;
  std::int16_t ii_row_in_detail = 1;

  std::int16_t of_register(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                           n_dwr_colors* anvo_colors);
  // Kind 1 column, 2 computed field, 3 text. 1 when the field is usable, -1 when the kind is
  // none of these or the writer gave no format.
  std::int16_t of_init(const std::string& as_dwo_name, std::int16_t ai_dwo_type);

  std::int32_t of_get_x1();
  std::int32_t of_get_x2();
  std::int32_t of_get_y1();
  std::int32_t of_get_y2();
  std::int32_t of_get_y1(std::int32_t al_row);
  std::int32_t of_get_y2(std::int32_t al_row);
  // 1 visible, 0 hidden (also beyond the report's rows), -1 unreadable.
  std::int16_t of_get_visible(std::int32_t al_row);
  rc_value of_getvalue(std::int32_t al_row);
  // The base format, or a per-row copy with the expression-driven properties evaluated;
  // null when the writer gave no format.
  format_ptr of_get_format(std::int32_t al_row);

  // Report display format to sheet number format (also left in as_format).
  std::optional<std::string> of_change_format(std::optional<std::string>& as_format,
                                              const std::string& as_type) const;
  // Removes the report's quoting from a described text.
  static std::optional<std::string> of_unquote(std::optional<std::string> as_str);
  // The numeric value of a property (evaluated for al_row when it is an expression), or -1.
  std::int32_t of_describe_expr(const std::string& as_expr, std::int32_t al_row);
  std::string of_get_item_coltype();
  std::int16_t of_get_column_display_type();
  // Splits a property into its static value and its expression; -1 when it has no value.
  std::int16_t of_check_property(const std::string& as_property_name, bool& ab_is_expression,
                                 std::string& as_expression, std::string& as_value);
  // Per-row colour setters without the scheme-colour step; always 1.
  std::int16_t of_set_color(n_xls_format& a_format, std::int32_t al_row);
  std::int16_t of_set_bg_color(n_xls_format& a_format, std::int32_t al_row);

  std::int16_t of_setformat();
  std::string of_descr_numformat();
  std::string of_descr_font_face();
  std::int32_t of_descr_font_height();
  bool of_descr_font_italic();
  std::int16_t of_descr_font_underline();
  bool of_descr_font_weight();
  std::string of_descr_alignment();
  std::int16_t of_descr_bg_color();
  std::int16_t of_descr_color();

  std::int16_t of_eval_bg_color(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_color(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_font_face(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_numformat(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_font_height(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_font_italic(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_font_underline(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_font_weight(n_xls_format& anvo_format, std::int32_t al_row);
  std::int16_t of_eval_alignment(n_xls_format& anvo_format, std::int32_t al_row);

  // Read-only views for the band and for tests.
  std::int16_t ii_dwo_type = 0;
  std::string is_dwo_name;
  std::string is_coltype;
  std::int16_t ii_colsize = 0;
  std::optional<std::string> is_text;
  std::int16_t ii_column_display_type = 0;
  bool ib_custom_format = false;
  std::int32_t il_dw_row_count = 0;
  // Set by the band for a workbook that keeps text as UTF-16: data text is then read through
  // reportcontrol::object_data_unicode.
  bool unicode_text = false;

 private:
  std::int32_t field_row(std::int32_t al_row) const { return al_row + ii_row_in_detail - 1; }
  std::optional<std::string> describe(const std::string& path);
  std::optional<std::string> evaluate_request(const std::string& expression, std::int32_t row);
  std::string alignment_of(const std::string& value) const;
  // Palette index of a report colour reply (-1 for none, transparent or a full palette).
  std::int16_t color_index(const std::optional<std::string>& value);
  // The index of a colour expression for a row without the scheme-colour step.
  std::int16_t raw_color_index(const std::string& expression, std::int32_t al_row);

  reportcontrol* idw_dw = nullptr;
  n_xls_workbook* invo_writer = nullptr;
  n_dwr_colors* invo_colors = nullptr;
  format_ptr invo_format;
  // Values of numeric properties that carry no expression (the report does not change
  // while it is exported), so per-row reads of edges, visibility and column numbers cost
  // one lookup.
  std::unordered_map<std::string, std::int32_t> static_values;
  // The properties read for every row, as paths of the object's name, built once per name.
  enum class row_property { y, height, visible, id };
  const std::string& row_path(row_property property);
  std::array<std::string, 4> row_paths;
  std::string row_paths_name;

  // The static part of a property (null when it has none), its expression kept in the slot.
  std::optional<std::string> read_property(field_property property);
  // Evaluates a property's expression for a row and sets the value on the format.
  std::int16_t eval_property(field_property property, n_xls_format& anvo_format,
                             std::int32_t al_row);
  using reply = std::optional<std::string>;
  std::int16_t set_bg_color(n_xls_format& format, const reply& value);
  std::int16_t set_color(n_xls_format& format, const reply& value);
  std::int16_t set_numformat(n_xls_format& format, const reply& value);
  std::int16_t set_font_face(n_xls_format& format, const reply& value);
  std::int16_t set_font_height(n_xls_format& format, const reply& value);
  std::int16_t set_font_italic(n_xls_format& format, const reply& value);
  std::int16_t set_font_underline(n_xls_format& format, const reply& value);
  std::int16_t set_font_weight(n_xls_format& format, const reply& value);
  std::int16_t set_alignment(n_xls_format& format, const reply& value);

  struct property_spec {
    std::string_view path;  // under the object: "Font.Face" reads "name.Font.Face"
    std::int16_t (n_dwr_field::*apply_row)(n_xls_format&, const reply&);
  };
  static const std::array<property_spec, kPropertyCount> kFieldProperties;

  // Whether each property is given by an expression, and which.
  struct property_expression {
    bool is_expression = false;
    std::string expression;
  };
  std::array<property_expression, kPropertyCount> expressions_{};
};
