// The report control's edit cycle: the current column, the text being typed, AcceptText
// with its itemchanged event and refusals, dropping the typed text, what may be edited, and
// the clicks the view reports.
#include <cassert>
#include <cstdlib>

#include "runtime/report/report_control_impl.h"

namespace rt {

const char* const kRowGoneText = "该行已不存在，输入的内容未保存";

// --- edit cycle ----------------------------------------------------------------------------

int report_control::SetColumn(std::string_view column) {
  if (!d_->def || d_->def->column_index(column) < 0) return result::failed;
  if (d_->current_column != column) d_->edit_text.reset();
  d_->current_column = std::string(column);
  return result::done;
}

std::string report_control::GetColumnName() const { return d_->current_column; }

int report_control::SetText(std::string_view text) {
  if (d_->current_row < 1 || d_->current_column.empty()) return result::failed;
  d_->edit_text = std::string(text);
  return result::done;
}

std::string report_control::GetText() const {
  if (d_->edit_text) return *d_->edit_text;
  return d_->current_row > 0 && !d_->current_column.empty()
             ? GetItemString(d_->current_row, d_->current_column).value_or("")
             : std::string();
}

int report_control::AcceptText() {
  if (!d_->edit_text || !d_->def) return result::done;
  // The typed text stays pending while itemchanged runs, so that an AcceptText from inside
  // the handler finds it too.
  const std::string text = *d_->edit_text;
  const std::int32_t row = d_->current_row;
  const std::string column = d_->current_column;
  int c = d_->def->column_index(column);
  const report_row* target = d_->row_at(row);
  if (c < 0 || !target) return result::failed;
  // A row is known by its address and its number: rows read again may take the same memory,
  // never the same number.
  const std::uint32_t target_seq = target->seq;
  assert(target_seq != 0 && target_seq < d_->next_seq);
  accepted_value v = d_->from_text(text, c);
  d_->refusal = v.refusal;
  if (!v.value) return result::failed;
  if (on_itemchanged) {
    int answer = on_itemchanged(row, column, text);
    if (answer == itemchanged::reject) return result::failed;
    if (answer == itemchanged::reject_move_on) {
      d_->edit_text.reset();
      return result::done;
    }
  }
  // The handler may have moved on to another cell, or inserted, deleted, filtered or sorted
  // rows: the text goes to its row wherever that row is now.
  if (d_->current_row == row && d_->current_column == column) d_->edit_text.reset();
  report_row* r = d_->find_row(target, target_seq, row);
  if (!r) {
    d_->edit_text.reset();
    d_->refusal = kRowGoneText;
    return result::failed;
  }
  assert(r->seq == target_seq && r->columns == d_->def->columns().size());
  return d_->set_value(*r, c, std::move(*v.value));
}

void report_control::discard_text() { d_->edit_text.reset(); }

const std::string& report_control::refusal() const { return d_->refusal; }

bool report_control::editable(std::string_view column) const {
  if (!d_->def) return false;
  const report_object* o = d_->def->find_object(column);
  if (!o || o->kind() != "column") return false;
  if (std::atoi(o->props().get("tabsequence", "0").c_str()) <= 0) return false;
  std::string p = o->props().get("protect", "0");
  std::size_t tab = p.find('\t');
  if (tab != std::string::npos) p = p.substr(0, tab);
  return p != "1";
}

void report_control::click(int x, int y, std::int32_t row, std::string_view object) {
  if (on_clicked) on_clicked(x, y, row, std::string(object));
  if (row >= 1 && row <= RowCount()) SetRow(row);
}

int report_control::row_height() const {
  return d_->def ? d_->def->band_height("detail").value_or(0) : 0;
}

}  // namespace rt
