// Table lookups of the fake report; see reportcontrol_fake.h.
#include "export/test_support/reportcontrol_fake.h"

#include <algorithm>

#include "runtime/text/ascii_case.h"

namespace {

// Answers report requests from the fake's public fields, appending each request's text to
// `requests` before the lookup, so a request that finds nothing is recorded too. The GetItem
// methods share find_item for the cell and item_as for the type check, both unrecorded, so one
// call leaves one entry. Describe alone falls back to a lower-cased index, kept in folded_ and
// folded_size_. count and modifications read the recorded texts back and so depend on their exact
// format.
std::string lower_ascii(std::string text) {
  for (char& c : text) c = rt::ascii_lower(c);
  return text;
}

// An absent cell, a null one (std::monostate) and one of another type all give std::nullopt;
// nothing is converted, so a double asked for as rc_decimal is null.
template <typename T>
std::optional<T> item_as(const reportcontrol_fake::item* value) {
  if (value == nullptr) return std::nullopt;
  if (const T* typed = std::get_if<T>(value)) return *typed;
  return std::nullopt;
}

}  // namespace

// Compares plain text, so the parenthesis belongs in the prefix: "GetItemDate" also counts
// GetItemDateTime requests, "GetItemDate(" does not.
std::size_t reportcontrol_fake::count(const std::string& prefix) const {
  return static_cast<std::size_t>(
      std::count_if(requests.begin(), requests.end(),
                    [&prefix](const std::string& request) { return request.starts_with(prefix); }));
}

std::vector<std::string> reportcontrol_fake::modifications() const {
  std::vector<std::string> result;
  const std::string prefix = "Modify(";
  for (const std::string& request : requests) {
    if (request.starts_with(prefix)) {
      // Cuts the prefix and the closing parenthesis that Modify recorded: "Modify(a=1)" has 11
      // characters, so 11 - 7 - 1 = 3 are taken from position 7, giving "a=1".
      result.push_back(request.substr(prefix.size(), request.size() - prefix.size() - 1));
    }
  }
  return result;
}

void reportcontrol_fake::place(const std::string& name, const std::string& type, int x, int width,
                               int y, int height) {
  describe[name + ".type"] = type;
  describe[name + ".visible"] = "1";
  describe[name + ".x"] = std::to_string(x);
  describe[name + ".width"] = std::to_string(width);
  describe[name + ".y"] = std::to_string(y);
  describe[name + ".height"] = std::to_string(height);
}

bool reportcontrol_fake::IsValid() {
  record("IsValid()");
  return valid;
}

std::optional<std::string> reportcontrol_fake::Describe(const std::string& path) {
  record("Describe(" + path + ")");
  // An exact hit wins, so keys that differ only in case stay separately reachable. A stored null
  // comes back as std::nullopt, unlike an unknown path.
  if (auto exact = describe.find(path); exact != describe.end()) return exact->second;
  const std::string key = lower_ascii(path);
  // A key that the index names but the table no longer holds makes the index stale.
  for (bool rebuilt = false;; rebuilt = true) {
    // The first pass rebuilds only on a changed size, the second unconditionally; a fresh index
    // names only existing keys, so two passes are the most.
    if (rebuilt || folded_size_ != describe.size()) {
      folded_.clear();
      // emplace keeps the first entry, so of keys equal but for case the one that sorts first
      // answers: "A.x" before "a.x".
      for (const auto& entry : describe) folded_.emplace(lower_ascii(entry.first), entry.first);
      folded_size_ = describe.size();
    }
    auto folded = folded_.find(key);
    if (folded == folded_.end()) break;
    if (auto entry = describe.find(folded->second); entry != describe.end()) return entry->second;
    if (rebuilt) break;
  }
  return std::string("!");
}

std::string reportcontrol_fake::Modify(const std::string& modifier) {
  record("Modify(" + modifier + ")");
  return modify_reply;
}

std::int32_t reportcontrol_fake::RowCount() {
  record("RowCount()");
  return row_count;
}

std::int32_t reportcontrol_fake::FindGroupChange(std::int32_t row, std::int16_t level) {
  record("FindGroupChange(" + std::to_string(row) + "," + std::to_string(level) + ")");
  auto starts = group_starts.find(level);
  if (starts == group_starts.end()) return 0;
  // The binary search needs the ascending order. With starts 1, 3, 6, 9 and six rows, row 4 gives
  // 6, while row 7 reaches 9, past the last row, and gives 0.
  auto at = std::lower_bound(starts->second.begin(), starts->second.end(), row);
  if (at == starts->second.end() || *at > row_count) return 0;
  return *at;
}

const reportcontrol_fake::item* reportcontrol_fake::find_item(std::int32_t row,
                                                              const std::string& name) const {
  auto at = items.find({row, name});
  return at == items.end() ? nullptr : &at->second;
}

std::optional<rc_decimal> reportcontrol_fake::GetItemDecimal(std::int32_t row,
                                                             const std::string& name) {
  record("GetItemDecimal(" + std::to_string(row) + "," + name + ")");
  return item_as<rc_decimal>(find_item(row, name));
}

std::optional<double> reportcontrol_fake::GetItemNumber(std::int32_t row, const std::string& name) {
  record("GetItemNumber(" + std::to_string(row) + "," + name + ")");
  const item* value = find_item(row, name);
  // A decimal is tried first and converted; any other cell must hold a double to give a number.
  if (auto decimal = item_as<rc_decimal>(value)) return decimal->to_double();
  return item_as<double>(value);
}

std::optional<std::string> reportcontrol_fake::GetItemString(std::int32_t row,
                                                             const std::string& name) {
  record("GetItemString(" + std::to_string(row) + "," + name + ")");
  return item_as<std::string>(find_item(row, name));
}

std::optional<rc_date> reportcontrol_fake::GetItemDate(std::int32_t row, const std::string& name) {
  record("GetItemDate(" + std::to_string(row) + "," + name + ")");
  return item_as<rc_date>(find_item(row, name));
}

std::optional<rc_datetime> reportcontrol_fake::GetItemDateTime(std::int32_t row,
                                                               const std::string& name) {
  record("GetItemDateTime(" + std::to_string(row) + "," + name + ")");
  return item_as<rc_datetime>(find_item(row, name));
}

std::optional<rc_time> reportcontrol_fake::GetItemTime(std::int32_t row, const std::string& name) {
  record("GetItemTime(" + std::to_string(row) + "," + name + ")");
  return item_as<rc_time>(find_item(row, name));
}

std::optional<std::string> reportcontrol_fake::GetObjectData(std::int32_t row,
                                                             std::int32_t column) {
  record("GetObjectData(" + std::to_string(row) + "," + std::to_string(column) + ")");
  auto at = data.find({row, column});
  if (at == data.end()) return std::nullopt;
  return at->second;
}

std::optional<std::string> reportcontrol_fake::Evaluate(const std::string& expression,
                                                        std::int32_t row) {
  record("Evaluate(" + expression + "," + std::to_string(row) + ")");
  auto at = evaluations.find({expression, row});
  if (at == evaluations.end()) return std::nullopt;
  return at->second;
}

std::string reportcontrol_fake::Syntax() {
  record("Syntax()");
  // Reads the table directly, not through Describe, so only "Syntax()" is recorded and the key's
  // letter case matters.
  auto at = describe.find("Report.Syntax");
  if (at == describe.end() || !at->second) return "";
  return *at->second;
}
