// The master-data editor: one sheet design that keeps one reference table in a grid
// (staff, trading partners, bank accounts, users). The sheets differ only in title,
// definition and widths, as their descriptions give them (refdata_sheets.h). The grid is
// locked until 增加 or 修改; the three states and what each enables are one table,
// `states()`, which every handler goes through. Saves and deletes ask first and write
// through the kit's save rule, keeping every pending change for another try on a failure.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <string>

#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"
#include "sheetkit/sheet.h"

namespace refdata {

// view: locked, nothing to save; entry: rows being added; modify: rows being corrected.
enum class sheet_state { view, entry, modify };

// One state: which of 增加, 删除, cb_3, 确定, 关闭 are enabled, cb_3's text, and whether
// every column is locked.
struct state_row {
  sheet_state state;
  bool cb_1, cb_2, cb_3, cb_4, cb_5;
  const char* cb_3_text;
  bool locked;
};

class w_master_data : public rt::window {
 public:
  explicit w_master_data(const sheetkit::sheet& sheet);

  // The state table: one row per state, in the order of sheet_state.
  static const std::array<state_row, 3>& states();
  sheet_state state() const { return state_; }

  void open_event() override;
  void cb_1_clicked();
  void cb_2_clicked();
  void cb_3_clicked();
  void cb_4_clicked();
  void cb_5_clicked();
  void dw_1_clicked(int xpos, int ypos, std::int32_t row, const std::string& dwo);

  QPushButton* cb_5;
  QPushButton* cb_4;
  QPushButton* cb_3;
  QPushButton* cb_2;
  QPushButton* cb_1;
  rt::report_view* dw_1;
  QGroupBox* gb_1;

 protected:
  // The user sheet's additions, the save rule's hooks. Before a write: false stops it as a
  // failed one.
  virtual bool prepare_update() { return true; }
  // After the COMMIT (ok) or the ROLLBACK (not ok), before the pending states are cleared.
  virtual void finish_update(bool /*ok*/) {}
  // Before the question of 删除: false refuses (after its own message).
  virtual bool may_delete(std::int32_t /*row*/) { return true; }
  // Before the question of 确定, after the required-column check: false refuses (after its
  // own message).
  virtual bool may_save() { return true; }

 private:
  // Sets the buttons, cb_3's text and the lock as the state's row says.
  void enter(sheet_state s);
  // Writes every pending change through the save rule; true when written, else after the
  // reason and `failure_text`.
  bool write_pending(const char* failure_text);

  sheet_state state_ = sheet_state::view;
};

}  // namespace refdata
