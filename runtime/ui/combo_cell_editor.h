// The part shared by the drop-down editors (ddlb, dddw, radio buttons): a combo box of
// (shown, data) entries showing the entry that holds the cell's value, none when the list
// holds no such entry (the stored value is then shown as stored). Picking an entry stores
// its data value; with no entry picked the cell keeps its value. Only a choice the person
// sees steps the value: the list, Up and Down; never the wheel.
#pragma once

#include <QComboBox>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ui/cell_editor.h"

namespace rt {

class combo_cell_editor : public cell_editor {
 public:
  std::string text() const override;
  bool open_list() override;
  void close_list() override;
  bool is_list() const override { return true; }
  void revert() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  combo_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);
  // Adds the entries and shows the one holding the cell's value.
  void fill(const std::vector<std::pair<std::string, std::string>>& entries);
  // The entries of the column's code table.
  void fill_from_code_table();
  QComboBox* combo() const { return combo_; }

 private:
  QComboBox* combo_;
};

}  // namespace rt
