// The master-data editor: one sheet design that keeps one reference table in a grid
// (staff, trading partners, bank accounts, users). The sheets differ only in title,
// definition and widths (master_data_sheet). The grid is locked until 增加 or 修改; the
// three states and what each enables are one table, `states()`, which every handler
// goes through. Saves and deletes ask first, report their outcome, COMMIT on success and
// ROLLBACK otherwise, keeping every pending change for another try.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <string>

#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"

namespace refdata {

// What tells one master-data sheet from another. Widths are layout units.
struct master_data_sheet {
  const char* class_name;
  const char* title;
  const char* dataobject;
  int window_width;
  int grid_width;
};

inline constexpr master_data_sheet sheet_yyzl{"w_yyzl", "人员资料", "dw_yyzl", 3200, 3122};
inline constexpr master_data_sheet sheet_wldw{"w_wldw", "往来单位", "dw_wldw", 3803, 3721};
inline constexpr master_data_sheet sheet_yhzl{"w_yhzl", "银行资料", "dw_yhzl", 3547, 3479};
inline constexpr master_data_sheet sheet_yhwh{"w_yhwh", "用户维护", "dw_yhwh", 1751, 1669};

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
  explicit w_master_data(const master_data_sheet& sheet);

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
  // The user sheet's additions. Before a write: false stops it as a failed one.
  virtual bool prepare_update() { return true; }
  // After the write, before the pending states are cleared (ok) or kept (not ok).
  virtual void finish_update(bool /*ok*/) {}
  // Before the question of 删除: false refuses (after its own message).
  virtual bool may_delete(std::int32_t /*row*/) { return true; }

 private:
  // Sets the buttons, cb_3's text and the lock as the state's row says.
  void enter(sheet_state s);
  // Update through sqlca with COMMIT or ROLLBACK; true when written.
  bool write_pending();

  sheet_state state_ = sheet_state::view;
};

}  // namespace refdata
