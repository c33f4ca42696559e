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

// The defaulted comparison lets a test compare the whole list of recorded colours, order included,
// in one expectation.
struct recorded_color {
  std::int16_t index, red, green, blue;
  bool operator==(const recorded_color&) const = default;
};

// Stands in for the workbook so that layout code can ask for formats and colours without a file.
// The public members are both the switches and the record that a test reads.
class fake_workbook : public n_xls_workbook {
 public:
  // The request is counted before the refusal, so formats_made includes requests that got nullptr.
  format_ref of_add_format() override {
    ++formats_made;
    if (refuse_formats) return nullptr;
    return std::make_shared<n_xls_format>();
  }
  // Hands the given index back as the result and does not check the index or the colour parts.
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
  // A plain cell has the same corner twice, so r1 equals r2 and c1 equals c2.
  int r1, c1, r2, c2;
  bool merged;
  std::string value;
  // The format is shared, not copied, so a change made to it after the write shows up here as
  // well.
  std::shared_ptr<n_xls_format> format;
};

// Both write paths go through add, which appends in call order; a cell written twice appears
// twice.
class fake_sheet : public n_xls_worksheet {
 public:
  using n_xls_worksheet::of_set_row_height;

  std::int16_t write_cell(std::int32_t r, std::int32_t c, const xls_cell_value& v,
                          const format_ref& f) override {
    // The recorded text is rounded to six decimals, so the exact double is kept apart. Merged
    // numbers are not added here.
    if (const auto* number = std::get_if<double>(&v)) numbers.push_back(*number);
    return add(r, c, r, c, false, v, f);
  }
  std::int16_t merge_cell(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                          const xls_cell_value& v, const format_ref& f) override {
    return add(r1, c1, r2, c2, true, v, f);
  }
  std::int16_t of_set_row_height(std::int32_t al_row, double ad_height) override {
    heights.emplace_back(al_row, ad_height);
    return 1;
  }

  std::vector<recorded_cell> cells;
  std::vector<double> numbers;  // every plain number cell's value, exactly
  std::vector<std::pair<std::int32_t, double>> heights;

 private:
  std::int16_t add(int r1, int c1, int r2, int c2, bool merged, const xls_cell_value& v,
                   const format_ref& f) {
    auto [kind, text] = describe(v);
    cells.push_back({kind, r1, c1, r2, c2, merged, std::move(text), f});
    return 1;
  }
  // The kind and the text of a value, as the tests compare them.
  static std::pair<const char*, std::string> describe(const xls_cell_value& v) {
    if (const auto* x = std::get_if<double>(&v)) return {"number", number_text(*x)};
    if (const auto* x = std::get_if<std::string>(&v)) return {"text", *x};
    if (const auto* x = std::get_if<xls_date>(&v)) return {"date", date_text(*x)};
    if (const auto* x = std::get_if<xls_datetime>(&v)) {
      return {"datetime", date_text(x->date) + " " + time_text(x->time)};
    }
    if (const auto* x = std::get_if<xls_time>(&v)) return {"time", time_text(*x)};
    // Only the kind is recorded for this text; its content is left out.
    if (std::holds_alternative<rt::utf16le>(v)) return {"utf16", ""};
    return {"blank", ""};
  }
  // std::to_string writes six decimals, so there is always a point that stops the stripping of
  // zeros: 100 goes from "100.000000" to "100." to "100", and 2.5 ends as "2.5". A value such as
  // 0.0000001 becomes "0".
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
  // Anything finer than a second is not printed, so two times within the same second give the same
  // text.
  static std::string time_text(const xls_time& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(t.hours().count()),
                  static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()));
    return buf;
  }
};
