// Every window that writes, under a database that takes its statements and refuses the
// COMMIT (a deferred foreign key that a trigger on the written table breaks), driven by the
// clicks and keys a person uses: the database's reason, then the window's own failure text;
// nothing committed, nor left in the connection's own transaction; every pending row, value,
// button, lock and typed field as it was before the click; and once the cause is gone, the
// next attempt writes everything once and says so. One case a window and action.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/app_fixture.h"
#include "journal/journal_editor.h"
#include "journal/journal_sheets.h"
#include "reconcile/w_yhckdz.h"
#include "refdata/refdata_sheets.h"
#include "refdata/w_jsfs.h"
#include "refdata/w_master_data.h"
#include "refdata/w_xgmm.h"
#include "refdata/w_yhwh.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/tests/operator_keys.h"
#include "session/f_hash_password.h"
#include "session/gs_user.h"

namespace {

using lines = std::vector<std::string>;
using rt_test::type_date;

// Runs one test body over the table in writers(), whose entries supply the window, the clicks and
// the expected texts and rows. The fixture seeds the tables and a parent and child pair joined by
// a deferred key; the test then opens the window, makes work pending, installs a trigger that adds
// an orphan child, and clicks the write. It compares the window's state and the committed rows
// with those before the click, adds the missing parent and tries again. State is compared as lists
// of text lines, so a mismatch prints readably.
void press(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

void click_cell(rt::report_view* dw, std::int32_t row, const char* column) {
  // A row outside the visible part may have no rectangle to click, so it is scrolled into view
  // first. Rows count from 1.
  dw->ScrollToRow(row);
  const QRect cell = dw->cell_rect(row, column);
  // A failed ASSERT leaves just this helper, not the test: the caller goes on, with the failure
  // recorded.
  ASSERT_FALSE(cell.isEmpty()) << row << " " << column;
  QTest::mouseClick(dw->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Clicks into a cell, types `text` over what it holds and ends with Return.
void type_cell(rt::report_view* dw, std::int32_t row, const char* column, const char* text) {
  click_cell(dw, row, column);
  // The cell's editor is fetched after the click, since the click is what puts the cell into
  // editing.
  QWidget* editor = dw->editor();
  ASSERT_NE(editor, nullptr) << column;
  // Selecting the whole content first makes the typed text replace the old value instead of
  // joining it.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  rt_test::type_text(editor, QString::fromUtf8(text));
  QTest::keyClick(editor, Qt::Key_Return);
}

// Clicks into an edit field and types `text` into it.
void type_field(QLineEdit* edit, const char* text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  rt_test::type_text(edit, QString::fromUtf8(text));
}

// One sign a button, so that a row of buttons reads as a short string: "+++-" is three enabled and
// the fourth disabled.
std::string on(const QAbstractButton* b) { return b->isEnabled() ? "+" : "-"; }

// A grid's pending counts and the values of `columns` in every row ("a|b", null "~").
lines grid(const rt::report_view* dw, const std::vector<const char*>& columns) {
  // The counts line comes first even for an empty grid, so "rows 0 modified 1 deleted 1" still
  // tells a pending deletion from a written one.
  lines out = {"rows " + std::to_string(dw->RowCount()) + " modified " +
               std::to_string(dw->ModifiedCount()) + " deleted " +
               std::to_string(dw->DeletedCount())};
  for (std::int32_t r = 1; r <= dw->RowCount(); ++r) {
    std::string line;
    for (const char* c : columns) {
      line += (line.empty() ? "" : "|") + dw->GetItemString(r, c).value_or("~");
    }
    out.push_back(line);
  }
  return out;
}

template <typename W>
W& as(rt::window* w) {
  // The cast is to a reference, so a window of another class throws std::bad_cast here rather than
  // handing on a null pointer.
  return dynamic_cast<W&>(*w);
}

// A master-data sheet: 增加 删除 cb_3 确定 enabled, cb_3's text, lock, then its grid.
lines sheet_state(rt::window* window, const std::vector<const char*>& columns) {
  auto& w = as<refdata::w_master_data>(window);
  // Gives a line such as "+++- 修改 locked". The first column of the list stands for the whole grid
  // when the lock is read, so it should be one that the lock governs.
  lines out = {on(w.cb_1) + on(w.cb_2) + on(w.cb_3) + on(w.cb_4) + " " +
               w.cb_3->text().toStdString() +
               (w.dw_1->editable(columns.front()) ? " editable" : " locked")};
  for (const auto& line : grid(w.dw_1, columns)) out.push_back(line);
  return out;
}

// A commit the database refuses, and the case's window.
struct writer {
  const char* name;
  // Spliced as it stands into "create trigger refuse_commit ... begin", so it must be a valid
  // SQLite trigger event on the table the case writes.
  const char* refused;  // the trigger's event: "after insert on 人员资料"
  std::function<rt::window*()> open;
  std::function<void(rt::window*)> make_pending;  // clicks and typing before the write
  std::function<void(rt::window*)> write;         // the click that writes
  std::function<void(rt::window*)> retry;         // the next attempt; none: write again
  // Also fixes how many boxes the refused write shows: three with a question, two without.
  const char* question;                           // asked before the write, or null
  const char* failure;
  const char* success;  // shown once written, or null
  std::function<lines()> stored;
  // Checked twice: before the window opens, as proof that the set-up matches the case, and after
  // the refused write.
  lines before;
  lines after;
  // Called before the refused write, after it and after the retry. By the last call the window may
  // be gone, so a case whose window closes itself must cope with a null pointer.
  std::function<lines(rt::window*)> state;  // what the window holds and shows
  lines written_state;                      // the same once written
  const char* retry_question = nullptr;     // asked before the next attempt; null: `question`
  lines failed_state = {};                  // after the refused write; empty: as before the click
};

// GoogleTest finds this by argument lookup and prints the case's name in failures, where it would
// otherwise dump the object's bytes.
void PrintTo(const writer& w, std::ostream* os) { *os << w.name; }

using app_test::app_fixture;

// A table as committed.
std::function<lines()> stored(const char* sql) {
  // Keeps just the pointer, so the SQL has to outlive the table; the callers pass literals and
  // constants. Each call reads afresh over a second connection.
  return [sql] { return app_fixture::committed(sql); };
}

// The passwords user 01 signs in with, of those the case types.
lines passwords_of_01() {
  // Tries the candidate passwords against the stored value instead of comparing hashes. Before the
  // change the result is {"abc"}, after it {"新密码"}; a value matching neither gives an empty list.
  const lines stored = app_fixture::committed("select 密码 from 用户 where 编号 = '01'");
  lines out;
  for (const char* p : {"abc", "新密码"}) {
    if (!stored.empty() && session::f_check_password(std::string(p), stored[0])) out.push_back(p);
  }
  return out;
}

template <typename W>
std::function<rt::window*()> opens(const sheetkit::sheet& sheet) {
  // The sheet description is held by reference and used when the test runs, so it must not be a
  // temporary.
  return [&sheet] {
    auto* w = new W(sheet);
    rt::Open(w);
    QCoreApplication::processEvents();  // what the window posted to itself
    return static_cast<rt::window*>(w);
  };
}

// 增加 and the cells of one new row of a master-data sheet.
std::function<void(rt::window*)> adds(std::vector<std::pair<const char*, const char*>> cells) {
  return [cells](rt::window* window) {
    auto& w = as<refdata::w_master_data>(window);
    press(w.cb_1);
    // The row count is read again for each cell, after 增加 has added its row: the new row is the
    // last one, and the cells are typed in the order the case lists them.
    for (const auto& [column, text] : cells) type_cell(w.dw_1, w.dw_1->RowCount(), column, text);
  };
}

// A click into the last row, which makes it current for 删除.
std::function<void(rt::window*)> picks_last(const char* column) {
  return [column](rt::window* window) {
    auto& w = as<refdata::w_master_data>(window);
    // On the user sheet this is 03 王五, so the deletion does not touch 01, the user the session
    // runs as.
    click_cell(w.dw_1, w.dw_1->RowCount(), column);
  };
}

void press_cb_4(rt::window* w) { press(as<refdata::w_master_data>(w).cb_4); }
void press_cb_2(rt::window* w) { press(as<refdata::w_master_data>(w).cb_2); }
// A deletion left pending is written by the next save: 修改, then 确定.
void modify_and_save(rt::window* w) {
  // After the refused deletion the sheet is locked with 确定 disabled ("+++-"), so 修改 has to come
  // first to make the save possible.
  press(as<refdata::w_master_data>(w).cb_3);
  press(as<refdata::w_master_data>(w).cb_4);
}

std::function<lines(rt::window*)> sheet_of(std::vector<const char*> columns) {
  // The columns are copied into the function, which outlives the call that made it.
  return [columns](rt::window* w) { return sheet_state(w, columns); };
}

// The entry editors: 增加 确定 enabled, lock, then the grid's memo and amount.
lines editor_state(rt::window* window) {
  auto& e = as<journal::journal_editor>(window);
  // A freshly saved editor reads "+- locked": 增加 offered again, 确定 off.
  lines out = {on(e.cb_1) + on(e.cb_4) + (e.dw_1->editable("摘要") ? " editable" : " locked")};
  for (const auto& line : grid(e.dw_1, {"摘要", "借方金额"})) out.push_back(line);
  return out;
}

void type_entry(rt::window* window) {
  auto& e = as<journal::journal_editor>(window);
  if (e.cb_1->isEnabled()) press(e.cb_1);  // browse: 增加 first
  // Typing goes to the current row, which after 增加 is the new one. The amount typed as 12.5 shows
  // in the grid as 12.50 but is read back from the table as 12.5.
  type_cell(e.dw_1, e.dw_1->GetRow(), "摘要", "待提交");
  type_cell(e.dw_1, e.dw_1->GetRow(), "借方金额", "12.5");
}

// The order by 编号 gives the rows a fixed sequence for the comparison; the expected lists have the
// new entry last.
const char* const kJournal = "select 摘要, 借方金额, 类别 from 收入支出明细表 order by 编号";
// The prefixes keep rows of the two tables apart where their numbers are equal, and sort the
// journal's first: "j1|0|~" before "s1|0|~". The final order applies to the whole union.
const char* const kTicks =
    "select 'j' || 编号, 勾对, 勾对日期 from 收入支出明细表 where 类别 = '银行' union all "
    "select 's' || 编号, 勾对, 勾对日期 from 银行对账单 order by 1";

lines reconcile_state(rt::window* window) {
  auto& w = as<reconcile::w_yhckdz>(window);
  // Both grids go into one list, each led by its own counts line, so one row in each gives four
  // lines.
  lines out = grid(w.dw_1, {"勾对", "勾对日期"});
  for (const auto& line : grid(w.dw_2, {"勾对", "勾对日期"})) out.push_back(line);
  return out;
}

lines jsfs_state(rt::window* window) {
  auto& w = as<refdata::w_jsfs>(window);
  // The field is taken with its blanks: "  电汇 " gives "typed   电汇 ", which shows that a write does
  // not tidy what was typed.
  lines out = {"typed " + w.sle_1->text().toStdString(),
               "current " + std::to_string(w.dw_1->GetRow())};
  for (const auto& line : grid(w.dw_1, {"结算方式"})) out.push_back(line);
  return out;
}

lines xgmm_state(rt::window* window) {
  // The caller's QPointer becomes null once the window is deleted and arrives here as a null
  // pointer. A window closed but not yet deleted is caught by is_open(), so both read as "closed".
  const QPointer<rt::window> alive(window);
  if (!alive || !window->is_open()) return {"closed"};
  auto& w = as<refdata::w_xgmm>(window);
  return {w.sle_1->text().toStdString(), w.sle_2->text().toStdString(),
          w.sle_3->text().toStdString()};
}

const std::vector<writer>& writers() {
  using refdata::w_master_data;
  // The entries are positional and follow the field order of writer. An empty {} in the retry
  // place means the same click again; a case that leaves out the last two fields expects the same
  // question and an unchanged window after the refusal.
  static const std::vector<writer> table = {
      {"cash_editor_save",
       "after insert on 收入支出明细表",
       opens<journal::journal_editor>(journal::sheets::w_xjrjz_add),
       type_entry,
       [](rt::window* w) { press(as<journal::journal_editor>(w).cb_4); },
       {},
       "您确定要保存当前信息吗?",
       "保存失败",
       "保存成功",
       stored(kJournal),
       {"收到货款|100|银行", "现金收入|50|现金"},
       {"收到货款|100|银行", "现金收入|50|现金", "待提交|12.5|现金"},
       editor_state,
       {"+- locked", "rows 2 modified 0 deleted 0", "现金收入|50.00", "待提交|12.50"}},
      {"bank_editor_save",
       "after insert on 收入支出明细表",
       opens<journal::journal_editor>(journal::sheets::w_yhdz_add),
       type_entry,
       [](rt::window* w) { press(as<journal::journal_editor>(w).cb_4); },
       {},
       "您确定要保存当前信息吗?",
       "保存失败",
       "保存成功",
       stored(kJournal),
       {"收到货款|100|银行", "现金收入|50|现金"},
       {"收到货款|100|银行", "现金收入|50|现金", "待提交|12.5|银行"},
       editor_state,
       {"+- locked", "rows 2 modified 0 deleted 0", "收到货款|100.00", "待提交|12.50"}},
      {"reconciliation_save",
       "after update on 银行对账单",
       [] {
         // Built by hand because this window's constructor is called without a sheet description,
         // which opens() would pass.
         auto* w = new reconcile::w_yhckdz;
         rt::Open(w);
         QCoreApplication::processEvents();  // the first filter and retrieval
         return static_cast<rt::window*>(w);
       },
       [](rt::window* window) {
         auto& w = as<reconcile::w_yhckdz>(window);
         // The two dates enclose the set-up's rows of 2011-04-02, a journal debit of 100 and a
         // bank credit of 100 that the automatic match pairs. The expected ticks carry 2011-04-30.
         type_date(w.em_2, "2011-04-01");
         type_date(w.em_1, "2011-04-30");
         press(w.cb_6);  // 自动对账
       },
       [](rt::window* w) { press(as<reconcile::w_yhckdz>(w).cb_1); },
       {},
       "您确定要保存勾对信息吗?",
       "保存失败",
       "保存成功",
       stored(kTicks),
       {"j1|0|~", "s1|0|~"},
       {"j1|1|2011-04-30", "s1|1|2011-04-30"},
       reconcile_state,
       {"rows 1 modified 0 deleted 0", "1|2011-04-30", "rows 1 modified 0 deleted 0",
        "1|2011-04-30"}},
      {"staff_save",
       "after insert on 人员资料",
       opens<w_master_data>(refdata::sheets::w_yyzl),
       adds({{"编号", "002"}, {"姓名", "乙"}}),
       press_cb_4,
       {},
       "您确定要保存当前信息吗?",
       "保存失败",
       "保存成功",
       stored("select 编号, 姓名 from 人员资料 order by 编号"),
       {"001|甲"},
       {"001|甲", "002|乙"},
       sheet_of({"编号", "姓名"}),
       {"+++- 修改 locked", "rows 2 modified 0 deleted 0", "001|甲", "002|乙"}},
      {"partners_save",
       "after insert on 往来单位",
       opens<w_master_data>(refdata::sheets::w_wldw),
       adds({{"序号", "2"}, {"地区", "上海"}, {"单位名称", "乙公司"}}),
       press_cb_4,
       {},
       "您确定要保存当前信息吗?",
       "保存失败",
       "保存成功",
       stored("select 序号, 单位名称 from 往来单位 order by 序号"),
       {"1|甲公司"},
       {"1|甲公司", "2|乙公司"},
       sheet_of({"序号", "单位名称"}),
       {"+++- 修改 locked", "rows 2 modified 0 deleted 0", "1|甲公司", "2|乙公司"}},
      {"banks_save",
       "after insert on 银行资料",
       opens<w_master_data>(refdata::sheets::w_yhzl),
       adds({{"开户行名称", "建行"}, {"账号", "6227"}, {"对应账号", "1003"}}),
       press_cb_4,
       {},
       "您确定要保存当前信息吗?",
       "保存失败",
       "保存成功",
       stored("select 开户行名称, 账号 from 银行资料 order by 账号"),
       {"工行|6222"},
       {"工行|6222", "建行|6227"},
       sheet_of({"开户行名称", "账号"}),
       {"+++- 修改 locked", "rows 2 modified 0 deleted 0", "工行|6222", "建行|6227"}},
      {"users_save",
       "after insert on 用户",
       opens<refdata::w_yhwh>(refdata::sheets::w_yhwh),
       adds({{"编号", "04"}, {"姓名", "赵六"}, {"密码", "pw4"}}),
       press_cb_4,
       {},
       "您确定要保存当前信息吗?",
       "保存失败",
       "保存成功",
       stored("select 编号, 姓名, 密码 is not null from 用户 order by 编号"),
       {"01|张三|1", "02|李四|1", "03|王五|0"},
       {"01|张三|1", "02|李四|1", "03|王五|0", "04|赵六|1"},
       sheet_of({"编号", "姓名", "密码"}),
       {"+++- 修改 locked", "rows 4 modified 0 deleted 0", "01|张三|~", "02|李四|~", "03|王五|~",
        "04|赵六|~"}},
      {"staff_delete",
       "after delete on 人员资料",
       opens<w_master_data>(refdata::sheets::w_yyzl),
       picks_last("姓名"),
       press_cb_2,
       modify_and_save,
       "您确定要删除所选记录?",
       "删除失败",
       "保存成功",
       stored("select 编号, 姓名 from 人员资料 order by 编号"),
       {"001|甲"},
       {},
       sheet_of({"编号", "姓名"}),
       {"+++- 修改 locked", "rows 0 modified 0 deleted 0"},
       "您确定要保存当前信息吗?",
       {"+++- 修改 locked", "rows 0 modified 1 deleted 1"}},
      {"partners_delete",
       "after delete on 往来单位",
       opens<w_master_data>(refdata::sheets::w_wldw),
       picks_last("单位名称"),
       press_cb_2,
       modify_and_save,
       "您确定要删除所选记录?",
       "删除失败",
       "保存成功",
       stored("select 序号, 单位名称 from 往来单位 order by 序号"),
       {"1|甲公司"},
       {},
       sheet_of({"序号", "单位名称"}),
       {"+++- 修改 locked", "rows 0 modified 0 deleted 0"},
       "您确定要保存当前信息吗?",
       {"+++- 修改 locked", "rows 0 modified 1 deleted 1"}},
      {"banks_delete",
       "after delete on 银行资料",
       opens<w_master_data>(refdata::sheets::w_yhzl),
       picks_last("账号"),
       press_cb_2,
       modify_and_save,
       "您确定要删除所选记录?",
       "删除失败",
       "保存成功",
       stored("select 开户行名称, 账号 from 银行资料 order by 账号"),
       {"工行|6222"},
       {},
       sheet_of({"开户行名称", "账号"}),
       {"+++- 修改 locked", "rows 0 modified 0 deleted 0"},
       "您确定要保存当前信息吗?",
       {"+++- 修改 locked", "rows 0 modified 1 deleted 1"}},
      {"users_delete",
       "after delete on 用户",
       opens<refdata::w_yhwh>(refdata::sheets::w_yhwh),
       picks_last("姓名"),
       press_cb_2,
       modify_and_save,
       "您确定要删除所选记录?",
       "删除失败",
       "保存成功",
       stored("select 编号, 姓名 from 用户 order by 编号"),
       {"01|张三", "02|李四", "03|王五"},
       {"01|张三", "02|李四"},
       sheet_of({"编号", "姓名"}),
       {"+++- 修改 locked", "rows 2 modified 0 deleted 0", "01|张三", "02|李四"},
       "您确定要保存当前信息吗?",
       {"+++- 修改 locked", "rows 2 modified 1 deleted 1", "01|张三", "02|李四"}},
      {"settlement_methods_insert",
       "after insert on 结算方式",
       opens<refdata::w_jsfs>(refdata::sheets::w_jsfs),
       // The second row made current first: a refused insert leaves the grid as it was.
       [](rt::window* window) {
         auto& w = as<refdata::w_jsfs>(window);
         // With row 2 current, a refused insert has to leave "current 2", while the written state
         // says "current 1"; starting on row 1 would hide the difference.
         click_cell(w.dw_1, 2, "结算方式");
         // The blanks are deliberate input: the table is expected to hold "电汇" without them.
         type_field(w.sle_1, "  电汇 ");
       },
       [](rt::window* w) { press(as<refdata::w_jsfs>(w).cb_1); },
       {},
       nullptr,
       "保存失败",
       nullptr,
       stored("select 结算方式 from 结算方式 order by 结算方式"),
       {"支票", "现金"},
       {"支票", "现金", "电汇"},
       jsfs_state,
       {"typed   电汇 ", "current 1", "rows 3 modified 0 deleted 0", "现金", "支票", "电汇"}},
      {"settlement_methods_delete",
       "after delete on 结算方式",
       opens<refdata::w_jsfs>(refdata::sheets::w_jsfs),
       [](rt::window* window) {
         auto& w = as<refdata::w_jsfs>(window);
         // Row 2 is 支票. After the refusal 现金 alone is left in the grid, with one deletion still
         // pending.
         click_cell(w.dw_1, 2, "结算方式");
       },
       [](rt::window* w) { press(as<refdata::w_jsfs>(w).cb_2); },
       // The next 删除, of the other method, writes the one left pending with it.
       [](rt::window* window) {
         auto& w = as<refdata::w_jsfs>(window);
         // 现金 has moved no further than row 1, and deleting it sends both deletions to the
         // database, so the expected table is empty.
         click_cell(w.dw_1, 1, "结算方式");
         press(w.cb_2);
       },
       "您确定要删除此记录?",
       "删除失败",
       "删除成功",
       stored("select 结算方式 from 结算方式 order by 结算方式"),
       {"支票", "现金"},
       {},
       jsfs_state,
       {"typed ", "current 0", "rows 0 modified 0 deleted 0"},
       nullptr,
       {"typed ", "current 1", "rows 1 modified 1 deleted 1", "现金"}},
      {"password_change",
       "after update on 用户",
       opens<refdata::w_xgmm>(refdata::sheets::w_xgmm),
       [](rt::window* window) {
         auto& w = as<refdata::w_xgmm>(window);
         // "abc" is the password the fixture gave user 01; the new one is typed twice alike, so
         // that the change gets as far as the COMMIT.
         type_field(w.sle_1, "abc");
         type_field(w.sle_2, "新密码");
         type_field(w.sle_3, "新密码");
       },
       [](rt::window* w) { press(as<refdata::w_xgmm>(w).cb_1); },
       {},
       nullptr,
       "密码修改失败",
       "密码修改成功",
       passwords_of_01,
       {"abc"},
       {"新密码"},
       xgmm_state,
       {"closed"}},
  };
  return table;
}

class refused_commit_test : public app_fixture, public ::testing::WithParamInterface<writer> {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The sign-in step does nothing, so no login window stands in the way; the user is set by hand
    // below.
    start([] {});
    // Foreign keys on, so that a deferred one can refuse the COMMIT.
    rt::sqlca.disconnect();
    // The setting is part of the connect string and so takes effect at a new connection, hence the
    // disconnect before it.
    rt::sqlca.DBParm = "ConnectString='DSN=wlbj;FKSupport=1'";
    ASSERT_EQ(rt::sqlca.connect(), 0) << rt::sqlca.SQLErrText;
    // Must be the user whose password passwords_of_01 reads, since the password case changes the
    // signed-in user's.
    session::gs_user = "01";
    // These rows are what the cases' before lists spell out; a change here has to be made there
    // too. The last two tables belong to the test: a child row without its parent is accepted by
    // the insert and refused at the COMMIT.
    for (const char* sql : {
             "insert into 收入支出明细表 (日期, 摘要, 借方金额, 贷方金额, 类别, 勾对) values "
             "('2011-04-02', '收到货款', 100, 0, '银行', '0'), "
             "('2011-04-02', '现金收入', 50, 0, '现金', '0')",
             "insert into 银行对账单 (日期, 银行借方, 银行贷方, 勾对) values "
             "('2011-04-02', 0, 100, '0')",
             "insert into 人员资料 (编号, 姓名) values ('001', '甲')",
             "insert into 往来单位 (序号, 地区, 单位名称) values ('1', '北京', '甲公司')",
             "insert into 银行资料 (开户行名称, 账号, 对应账号) values ('工行', '6222', '1002')",
             "insert into 结算方式 values ('现金'), ('支票')",
             "create table 测试父 (id integer primary key)",
             "create table 测试子 (pid integer references 测试父(id) deferrable initially "
             "deferred)",
         }) {
      ASSERT_EQ(rt::sqlca.execute(sql, {}), 0) << sql << ": " << rt::sqlca.SQLErrText;
    }
    // The seeds have to be committed, because stored() reads over a second connection that cannot
    // see open work.
    ASSERT_EQ(rt::sqlca.commit(), 0) << rt::sqlca.SQLErrText;
  }

  void TearDown() override {
    // The window goes before the base class resets the application and disconnects. A window that
    // has already deleted itself leaves the pointer null and is skipped.
    if (window_) delete window_.data();
    app_fixture::TearDown();
  }

  rt::scripted_dialogs dialogs_;
  QPointer<rt::window> window_;
};

TEST_P(refused_commit_test, NothingIsCommittedEverythingStaysAndTheNextAttemptWritesOnce) {
  const writer& c = GetParam();
  ASSERT_EQ(c.stored(), c.before);
  window_ = c.open();
  c.make_pending(window_);
  // The message is built just when the check fails, so front() is not reached on an empty list.
  ASSERT_TRUE(dialogs_.boxes.empty()) << dialogs_.texts().front();
  // Taken after the typing and before the trigger exists, so it is the state a refused write has
  // to leave.
  const lines pending = c.state(window_);

  // Every new, changed or deleted row of the table breaks a deferred key: the statements
  // are taken, the COMMIT is refused.
  ASSERT_EQ(rt::sqlca.execute(std::string("create trigger refuse_commit ") + c.refused +
                                  " begin insert into 测试子 values (999); end",
                              {}),
            0)
      << rt::sqlca.SQLErrText;
  // Committed on its own, as SQLite would otherwise undo the trigger together with the window's
  // refused work, and the later retry would run without it.
  ASSERT_EQ(rt::sqlca.commit(), 0);
  dialogs_.box_answers = {1};
  c.write(window_);
  const lines texts = dialogs_.texts();
  // An ASSERT, because the checks below index the list from its end.
  ASSERT_EQ(texts.size(), c.question ? 3u : 2u) << testing::PrintToString(texts);
  if (c.question) {
    EXPECT_EQ(texts.front(), c.question);
  }
  // The reason is next to last: index 1 of three texts with a question, index 0 of two without.
  EXPECT_NE(texts[texts.size() - 2].find("FOREIGN KEY"), std::string::npos)
      << "the database's reason first: " << texts[texts.size() - 2];
  EXPECT_EQ(texts.back(), c.failure);
  for (const auto& b : dialogs_.boxes) EXPECT_EQ(b.title, "提示");
  EXPECT_EQ(c.stored(), c.before) << "nothing committed";
  // Asked over the program's own connection, which sees its uncommitted rows: a transaction left
  // open would still show the trigger's 999 and count 1.
  EXPECT_EQ(query_rows(rt::sqlca, "select count(*) from 测试子", "~"), lines{"0"})
      << "rolled back: the connection's own transaction holds nothing either";
  // The refused write must not close or delete the window; the state below and the retry both need
  // it.
  ASSERT_TRUE(window_) << "the window stays";
  // The deletion cases bring their own expected state, since the row has left the grid and waits
  // as a pending deletion.
  EXPECT_EQ(c.state(window_), c.failed_state.empty() ? pending : c.failed_state)
      << "every pending row, value, button and field kept";

  // The trigger stays and adds its 999 again on the retry, but now the parent exists, so the same
  // COMMIT goes through.
  ASSERT_EQ(rt::sqlca.execute("insert into 测试父 values (999)", {}), 0);
  ASSERT_EQ(rt::sqlca.commit(), 0);
  // Dropping the first attempt's boxes lets the retry's texts be compared as a complete list.
  dialogs_.boxes.clear();
  dialogs_.box_answers = {1, 1, 1};
  (c.retry ? c.retry : c.write)(window_);
  lines done;
  // For staff_delete the list becomes the save question and "保存成功", though the first attempt asked
  // about deleting; for settlement_methods_insert it stays empty, so a box of any kind fails the
  // test.
  if (c.retry_question || c.question) {
    done.push_back(c.retry_question ? c.retry_question : c.question);
  }
  if (c.success) done.push_back(c.success);
  EXPECT_EQ(dialogs_.texts(), done);
  // Work sent twice would show as an extra row here, as the after lists hold each new row a single
  // time.
  EXPECT_EQ(c.stored(), c.after) << "written once";
  EXPECT_EQ(c.state(window_), c.written_state);
}

INSTANTIATE_TEST_SUITE_P(windows, refused_commit_test, ::testing::ValuesIn(writers()),
                         [](const ::testing::TestParamInfo<writer>& info) {
                           // The name becomes the last part of the test's name, so it must be
                           // unique in the table and made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
