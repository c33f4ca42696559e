// Test doubles for the layout: a workbook that makes plain formats and records its custom
// colours, and a sheet that records every cell, merged range and row height it is given.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"
#include "xls/n_xls_worksheet.h"

struct recorded_color {
  std::int16_t index, red, green, blue;
  bool operator==(const recorded_color&) const = default;
};

class fake_workbook : public n_xls_workbook {
 public:
  format_ref of_add_format() override {
    ++formats_made;
    if (refuse_formats) return nullptr;
    return std::make_shared<n_xls_format>();
  }
  std::int16_t of_set_custom_color(std::int16_t ai_index, std::int16_t ai_red,
                                   std::int16_t ai_green, std::int16_t ai_blue) override {
    colors.push_back({ai_index, ai_red, ai_green, ai_blue});
    return ai_index;
  }

  bool refuse_formats = false;
  int formats_made = 0;
  std::vector<recorded_color> colors;
};

// One written cell or merged range; value is "" for a blank.
struct recorded_cell {
  std::string kind;  // "number", "text", "date", "datetime", "time", "blank"
  int r1, c1, r2, c2;
  bool merged;
  std::string value;
  std::shared_ptr<n_xls_format> format;
};

class fake_sheet : public n_xls_worksheet {
 public:
  using n_xls_worksheet::of_merge_write;
  using n_xls_worksheet::of_set_row_height;
  using n_xls_worksheet::of_write;

  std::int16_t of_write(std::int32_t r, std::int32_t c, double v, const format_ref& f) override {
    numbers.push_back(v);
    return add("number", r, c, r, c, false, number_text(v), f);
  }
  std::int16_t of_write(std::int32_t r, std::int32_t c, const std::string& v,
                        const format_ref& f) override {
    return add("text", r, c, r, c, false, v, f);
  }
  std::int16_t of_write(std::int32_t r, std::int32_t c, const xls_date& v,
                        const format_ref& f) override {
    return add("date", r, c, r, c, false, date_text(v), f);
  }
  std::int16_t of_write(std::int32_t r, std::int32_t c, const xls_datetime& v,
                        const format_ref& f) override {
    return add("datetime", r, c, r, c, false, date_text(v.date) + " " + time_text(v.time), f);
  }
  std::int16_t of_write(std::int32_t r, std::int32_t c, const xls_time& v,
                        const format_ref& f) override {
    return add("time", r, c, r, c, false, time_text(v), f);
  }
  std::int16_t of_write(std::int32_t r, std::int32_t c, const format_ref& f) override {
    return add("blank", r, c, r, c, false, "", f);
  }
  std::int16_t of_merge_write(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                              double v, const format_ref& f) override {
    return add("number", r1, c1, r2, c2, true, number_text(v), f);
  }
  std::int16_t of_merge_write(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                              const std::string& v, const format_ref& f) override {
    return add("text", r1, c1, r2, c2, true, v, f);
  }
  std::int16_t of_merge_write(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                              const xls_date& v, const format_ref& f) override {
    return add("date", r1, c1, r2, c2, true, date_text(v), f);
  }
  std::int16_t of_merge_write(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                              const xls_datetime& v, const format_ref& f) override {
    return add("datetime", r1, c1, r2, c2, true, date_text(v.date) + " " + time_text(v.time), f);
  }
  std::int16_t of_merge_write(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                              const xls_time& v, const format_ref& f) override {
    return add("time", r1, c1, r2, c2, true, time_text(v), f);
  }
  std::int16_t of_merge_write(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                              const format_ref& f) override {
    return add("blank", r1, c1, r2, c2, true, "", f);
  }
  std::int16_t of_set_row_height(std::int32_t al_row, double ad_height) override {
    heights.emplace_back(al_row, ad_height);
    return 1;
  }

  std::vector<recorded_cell> cells;
  std::vector<double> numbers;  // every plain number cell's value, exactly
  std::vector<std::pair<std::int32_t, double>> heights;

 private:
  std::int16_t add(const char* kind, int r1, int c1, int r2, int c2, bool merged, std::string value,
                   const format_ref& f) {
    cells.push_back({kind, r1, c1, r2, c2, merged, std::move(value), f});
    return 1;
  }
  static std::string number_text(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  static std::string date_text(const xls_date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return buf;
  }
  static std::string time_text(const xls_time& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(t.hours().count()),
                  static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()));
    return buf;
  }
};
