// The windows that the menu can open as sheets, by class name. A library of work
// windows registers its sheets here; a menu command whose window is not registered
// is shown disabled.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace rt {

class window;

class sheet_registry {
 public:
  using factory = std::function<window*()>;

  static sheet_registry& instance();

  void add(const std::string& class_name, factory make);
  bool has(const std::string& class_name) const;
  // A new window of the class, or nullptr when none is registered.
  window* make(const std::string& class_name) const;

 private:
  std::map<std::string, factory> factories_;
};

}  // namespace rt
