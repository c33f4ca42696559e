// The editor factory; see cell_editor_factory.h.
#include "runtime/ui/cell_editor_factory.h"

#include <optional>
#include <string>

#include "runtime/ui/checkbox_cell_editor.h"
#include "runtime/ui/date_cell_editor.h"
#include "runtime/ui/dddw_cell_editor.h"
#include "runtime/ui/ddlb_cell_editor.h"
#include "runtime/ui/edit_cell_editor.h"
#include "runtime/ui/password_cell_editor.h"
#include "runtime/ui/radiobuttons_cell_editor.h"
#include "runtime/ui/report_cells.h"

namespace rt {
namespace {

// The cell's value to read: a text or date as the editor of its kind shows it, a password
// masked, any other style as the cell shows it.
cell_editor* make_read_only_editor(QObject* owner, QWidget* parent, const edited_cell& cell,
                                   const std::string& style) {
  report_control& control = *cell.control;
  edit_cell_editor* e = nullptr;
  std::optional<std::string> shown;
  // Tested before the style, so a read-only date column gets the date editor even when its style
  // is dddw or checkbox.
  if (report_cells::is_date_column(control, cell.column)) {
    e = new date_cell_editor(owner, parent, cell);
  } else if (style == "password") {
    e = new password_cell_editor(owner, parent, cell);
  } else {
    e = new edit_cell_editor(owner, parent, cell);
    // Stays empty for date, password and plain edit cells; only the other styles, whose stored
    // value can differ from what the cell shows, hand over a display text.
    if (style != "edit") shown = control.display_text(cell.row, cell.object);
  }
  e->make_read_only(shown);
  return e;
}

}  // namespace

cell_editor* make_cell_editor(QObject* owner, QWidget* parent, const edited_cell& cell) {
  // The control is dereferenced at once, so the cell must carry a non-null one.
  report_control& control = *cell.control;
  const std::string style = report_cells::edit_style(control, cell.object);
  // Has to precede the style tests: a read-only dddw cell would otherwise get a combo box that
  // lets the user pick a value.
  if (cell.read_only) return make_read_only_editor(owner, parent, cell, style);
  if (style == "dddw") return new dddw_cell_editor(owner, parent, cell);
  if (style == "ddlb") return new ddlb_cell_editor(owner, parent, cell);
  if (style == "radiobuttons") return new radiobuttons_cell_editor(owner, parent, cell);
  if (style == "checkbox") return new checkbox_cell_editor(owner, parent, cell);
  // Comes after the list and check box styles, so a date column with a ddlb keeps its list, but
  // before password, which a date column therefore never gets.
  if (report_cells::is_date_column(control, cell.column)) {
    return new date_cell_editor(owner, parent, cell);
  }
  if (style == "password") return new password_cell_editor(owner, parent, cell);
  // Any unmatched style, an empty one included, ends here, so the result is never null.
  return new edit_cell_editor(owner, parent, cell);
}

}  // namespace rt
