// A sheet, declared once: its given class name (the window's object name and the key the
// menu opens it by), its title (also the menu item's text), and for the sheets laid out by a
// family (journal list, entry editor, date-range report, master-data grid) the report
// definition, the window's and the report control's widths in layout units and the entry
// editor that 增加 opens. A window with a layout of its own names its definitions and sizes
// in its own file. The window folders declare their sheets; the registry and the menu both
// take them from there, the registry with the window class that builds each.
#pragma once

#include <functional>
#include <initializer_list>

namespace rt {
class window;
}

namespace sheetkit {

// Described with designated initializers, naming each field given.
struct sheet {
  const char* class_name = nullptr;
  const char* title = nullptr;
  const char* dataobject = nullptr;
  int window_width = 0;
  int report_width = 0;
  const sheet* editor = nullptr;  // the entry editor of a journal list
  bool always_new_row = false;    // an entry editor: a new row at opening even after rows
};

// Registers `s` under its class name with the registry the frame opens sheets from.
void register_sheet(const sheet& s, std::function<rt::window*()> make);

// Registers sheets whose window class W is built from the description.
template <class W>
void register_sheets(std::initializer_list<const sheet*> sheets) {
  for (const sheet* s : sheets) {
    register_sheet(*s, [s]() -> rt::window* { return new W(*s); });
  }
}

}  // namespace sheetkit
