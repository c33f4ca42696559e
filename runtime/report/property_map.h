// An ordered map from property name to text whose lookups ignore ASCII letter case
// ("Font.Face" and "font.face" are one property). Insertion order is kept so that a
// printed definition lists properties as they were written.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// ASCII lower case and comparison ignoring it (runtime/text/ascii_case.h over whole
// strings); other bytes (UTF-8 of Chinese names) are kept.
std::string ascii_lower(std::string_view s);
bool iequals(std::string_view a, std::string_view b);

class property_map {
 public:
  using entry = std::pair<std::string, std::string>;

  // The value, or null when the property is not set.
  const std::string* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  // The value, or `fallback` when not set.
  std::string get(std::string_view name, std::string_view fallback = {}) const;
  // Replaces the value (keeping the name's first spelling) or appends the property.
  void set(std::string_view name, std::string value);
  bool erase(std::string_view name);
  // Moves a property to the front (names print first).
  void move_to_front(std::string_view name);

  const std::vector<entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

  // Same properties in the same order with the same values (names compared ignoring case).
  bool operator==(const property_map& o) const;

 private:
  std::vector<entry> entries_;
};

}  // namespace rt
