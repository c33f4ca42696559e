// Case-insensitive ordered property map.
#include "runtime/report/property_map.h"

#include <algorithm>

#include "runtime/text/ascii_case.h"

namespace rt {

// Keeps properties in a plain vector and searches it from the front, comparing names by iequals,
// so a lookup takes time in proportion to the number of properties. Setting a name that is present
// updates it in place, which keeps names unique and their order steady. Values are compared byte
// for byte.
std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

bool iequals(std::string_view a, std::string_view b) { return ascii_iequal(a, b); }

// The pointer reaches into entries_, so a later set, erase or move_to_front can leave it dangling
// or on another property.
const std::string* property_map::find(std::string_view name) const {
  for (const auto& e : entries_) {
    if (iequals(e.first, name)) return &e.second;
  }
  return nullptr;
}

std::string property_map::get(std::string_view name, std::string_view fallback) const {
  const std::string* v = find(name);
  return v ? *v : std::string(fallback);
}

void property_map::set(std::string_view name, std::string value) {
  for (auto& e : entries_) {
    if (iequals(e.first, name)) {
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(name), std::move(value));
}

bool property_map::erase(std::string_view name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const entry& e) { return iequals(e.first, name); });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void property_map::move_to_front(std::string_view name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const entry& e) { return iequals(e.first, name); });
  if (it == entries_.end() || it == entries_.begin()) return;
  // Takes one entry out and shifts those before it back a place: a b c with c moved becomes c a b.
  std::rotate(entries_.begin(), it, it + 1);
}

bool property_map::operator==(const property_map& o) const {
  if (entries_.size() != o.entries_.size()) return false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!iequals(entries_[i].first, o.entries_[i].first)) return false;
    if (entries_[i].second != o.entries_[i].second) return false;
  }
  return true;
}

}  // namespace rt
