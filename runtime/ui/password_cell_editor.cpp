// The password editor; see password_cell_editor.h.
#include "runtime/ui/password_cell_editor.h"

namespace rt {

password_cell_editor::password_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : edit_cell_editor(owner, parent, std::move(cell)) {
  line()->setEchoMode(QLineEdit::Password);
}

}  // namespace rt
