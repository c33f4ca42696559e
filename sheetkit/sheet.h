// A sheet, declared once: its given class name (the window's object name and the key the
// menu opens it by), its title (also the menu item's text), and for the sheets laid out by a
// family (journal list, entry editor, date-range report, master-data grid) the report
// definition, the window's and the report control's widths in layout units and the entry
// editor that 增加 opens. A window with a layout of its own names its definitions and sizes
// in its own file. The window folders declare their sheets; the registry and the menu both
// take them from there.
#pragma once

#include <initializer_list>

namespace rt {
class window;
}

namespace sheetkit {

struct sheet {
  const char* class_name;
  const char* title;
  const char* dataobject = nullptr;
  int window_width = 0;
  int report_width = 0;
  const sheet* editor = nullptr;  // the entry editor of a journal list
  bool always_new_row = false;    // an entry editor: a new row at opening even after rows
  rt::window* (*make)(const sheet&) = nullptr;  // null: never opened from the menu
};

// The `make` of a sheet whose window class W is built from its description.
template <class W>
rt::window* make_window(const sheet& s) {
  return new W(s);
}

// Registers the sheets with the registry the frame opens sheets from, by class name.
void register_sheets(std::initializer_list<const sheet*> sheets);

}  // namespace sheetkit
