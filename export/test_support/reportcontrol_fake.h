// A table-driven report for tests: every answer comes from a table that the test fills,
// and every request is recorded in order, so a test can assert what was asked.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "export/reportcontrol.h"

class reportcontrol_fake : public reportcontrol {
 public:
  // A cell value of the item table; std::monostate is null.
  using item = rc_value;

  // Answer tables. A Describe path is looked up exactly, then ignoring ASCII letter case;
  // a path in neither gives "!" (evaluation requests go in this table as their full text).
  // `evaluations` answers Evaluate(expression, row).
  std::map<std::string, std::optional<std::string>> describe;
  std::map<std::pair<std::string, std::int32_t>, std::optional<std::string>> evaluations;
  std::map<std::pair<std::int32_t, std::string>, item> items;
  std::map<std::pair<std::int32_t, std::int32_t>, std::optional<std::string>> data;
  // Per group level, the ascending rows at which a new group starts (row 1 included).
  std::map<std::int16_t, std::vector<std::int32_t>> group_starts;
  std::int32_t row_count = 0;
  bool valid = true;
  std::string modify_reply;

  // Every request, in order: "Describe(path)", "Modify(text)", "RowCount()",
  // "FindGroupChange(row,level)", "GetItemDecimal(row,name)", "GetObjectData(row,col)",
  // "Evaluate(expr,row)", "Syntax()", "IsValid()".
  std::vector<std::string> requests;

  // Number of recorded requests that start with `prefix`.
  std::size_t count(const std::string& prefix) const;
  // Recorded Modify texts, in order.
  std::vector<std::string> modifications() const;
  // Describes a visible object of the given type at x, y with the given width and height
  // (its ".type", ".visible", ".x", ".width", ".y" and ".height").
  void place(const std::string& name, const std::string& type, int x, int width, int y, int height);

  bool IsValid() override;
  std::optional<std::string> Describe(const std::string& path) override;
  std::string Modify(const std::string& modifier) override;
  std::int32_t RowCount() override;
  std::int32_t FindGroupChange(std::int32_t row, std::int16_t level) override;
  std::optional<rc_decimal> GetItemDecimal(std::int32_t row, const std::string& name) override;
  std::optional<double> GetItemNumber(std::int32_t row, const std::string& name) override;
  std::optional<std::string> GetItemString(std::int32_t row, const std::string& name) override;
  std::optional<rc_date> GetItemDate(std::int32_t row, const std::string& name) override;
  std::optional<rc_datetime> GetItemDateTime(std::int32_t row, const std::string& name) override;
  std::optional<rc_time> GetItemTime(std::int32_t row, const std::string& name) override;
  std::optional<std::string> GetObjectData(std::int32_t row, std::int32_t column) override;
  std::optional<std::string> Evaluate(const std::string& expression, std::int32_t row) override;
  std::string Syntax() override;

 private:
  const item* find_item(std::int32_t row, const std::string& name) const;
  // Lower-cased path -> its key in `describe`, rebuilt when the table's size changes.
  std::map<std::string, std::string> folded_;
  std::size_t folded_size_ = 0;
  void record(std::string request) { requests.push_back(std::move(request)); }
};
