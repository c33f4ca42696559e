// The editor of edit style "edit": a frameless line edit showing the cell's text, all of
// it selected, so that typing replaces it. Every keystroke hands the text in as the text
// being typed. A click that comes back into the field selects its text again; a click
// while typing places the caret.
#pragma once

#include <QLineEdit>
#include <optional>
#include <string>

#include "runtime/ui/cell_editor.h"

namespace rt {

class edit_cell_editor : public cell_editor {
 public:
  edit_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);

  std::string text() const override;
  bool click(QMouseEvent* mouse) override;
  void select_all() override;
  // Takes no typing, no paste and no cut: the text can be selected and copied only. `shown`
  // replaces the text shown (what a drop-down or check box cell shows).
  void make_read_only(const std::optional<std::string>& shown);

 protected:
  QLineEdit* line() const { return line_; }

 private:
  QLineEdit* line_;
};

}  // namespace rt
