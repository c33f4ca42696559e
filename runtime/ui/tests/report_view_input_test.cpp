// The report view driven as a person drives it: mouse clicks on cells and drop-down
// arrows, F4, Alt+Down, Space, Tab, Shift+Tab, Enter and Escape, typed text, sent as Qt
// input events to whatever widget is under the mouse or holds the focus, for each edit
// style. After every step at most one editor shows, over its own cell.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "runtime/ui/application.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/tests/operator_keys.h"

namespace {

namespace fs = std::filesystem;

// One column of every edit style in a free-form definition; `ro` cannot be edited.
const char* kStyles =
    "report(name=styles processing=0)\n"
    "result(name=t type=char(10))\nresult(name=p type=char(10))\nresult(name=d type=char(10))\n"
    "result(name=l type=char(10))\nresult(name=c type=char(1))\nresult(name=dt type=date)\n"
    "result(name=ro type=char(10))\n"
    "header(height=0)\ndetail(height=720)\nsummary(height=0)\nfooter(height=0)\n"
    "column(name=t band=detail x=9 y=8 width=900 height=72 tabsequence=10)\n"
    "column(name=p band=detail x=9 y=108 width=900 height=72 tabsequence=20 edit.style=password)\n"
    "column(name=d band=detail x=9 y=208 width=900 height=72 tabsequence=30 edit.style=dddw "
    "dddw.name=d_people dddw.displaycolumn=姓名 dddw.datacolumn=编号)\n"
    "column(name=l band=detail x=9 y=308 width=900 height=72 tabsequence=40 edit.style=ddlb "
    "values=\"甲\ta/乙\tb/\")\n"
    "column(name=c band=detail x=9 y=408 width=900 height=72 tabsequence=50 edit.style=checkbox "
    "checkbox.on=1 checkbox.off=0)\n"
    "column(name=dt band=detail x=9 y=508 width=900 height=72 tabsequence=60 format=yyyy-mm-dd)\n"
    "column(name=ro band=detail x=9 y=608 width=900 height=72 tabsequence=0)\n";

// SetUp writes this text to d_people.rpt, the name that column d of kStyles gives as its
// dddw.name. 编号 and 姓名 are what its dddw.datacolumn and dddw.displaycolumn refer to, so renaming a
// column here means renaming it there and in open(), which fills the rows by hand.
const char* kPeople =
    "report(name=d_people processing=1)\nquery(table=用户)\n"
    "result(name=编号 type=char(50) key=yes)\nresult(name=姓名 type=char(50))\n"
    "header(height=0)\ndetail(height=72)\nsummary(height=0)\nfooter(height=0)\n"
    "column(name=编号 band=detail x=9 y=0 width=200 height=72)\n"
    "column(name=姓名 band=detail x=229 y=0 width=400 height=72)\n";

// A window holding a button, the report and another button, in that focus order.
struct host {
  // Declared first because the members below take &top as their parent while they are being
  // initialised. As its children they are deleted with it, so the raw pointers stay good as long
  // as the host lives and need no delete.
  QWidget top;
  QPushButton* before = new QPushButton("before", &top);
  rt::report_view* view = new rt::report_view(&top);
  QPushButton* after = new QPushButton("after", &top);
  host() {
    auto* layout = new QVBoxLayout(&top);
    layout->addWidget(before);
    layout->addWidget(view, 1);
    layout->addWidget(after);
    // The window's height, less the two buttons, decides how many rows a page of the list holds.
    // The row key test asserts a page of more than 3 and fewer than 30 rows, so a much smaller or
    // larger window breaks it.
    top.resize(700, 560);
  }
};

// Opens a definition in a shown, active window and drives it by input events. The static helpers
// take the view or look up the focus widget at the moment of the call, so a step acts on whatever
// the step before it left behind. A failed ASSERT inside a helper ends that helper, not the test
// that called it.
class report_view_input_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    // The process id keeps test processes that run side by side out of each other's directory,
    // which TearDown deletes whole.
    dir_ = fs::temp_directory_path() / ("report_view_input." + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the directory is made the current one and a report can be loaded from it.
    std::ofstream(dir_ / "d_people.rpt") << kPeople;
    old_dir_ = rt::report_directory();
    rt::set_report_directory(dir_.string());
  }
  void TearDown() override {
    // Put back before the files go, so the process-wide setting does not name a deleted directory
    // for the tests that follow.
    rt::set_report_directory(old_dir_);
    fs::remove_all(dir_);
  }

  // Loads `definition` with one row holding `values`, then shows and activates the window.
  std::unique_ptr<host> open(const char* definition,
                             const std::map<std::string, std::string>& values) {
    // The checks in this function are EXPECTs because ASSERT needs a function returning void. A
    // definition that fails to load is reported, and the steps after it still run.
    auto h = std::make_unique<host>();
    rt::report_view& v = *h->view;
    EXPECT_EQ(v.set_definition_text(definition, "test"), 1) << v.last_error();
    v.set_dataobject_loaded();
    // The test for null lets definitions that have no column d, such as kGrid and kList, go
    // through the same function.
    if (rt::report_control* people = v.child_report("d")) {
      // These rows make up the list of column d in this order: entry 0 is 张三, stored as 01, and
      // entry 1 is 李四, stored as 02. So pick_entry(1) leaves 02 in the row, and a read-only cell
      // holding 01 reads 张三.
      for (auto [id, name] : {std::pair{"01", "张三"}, std::pair{"02", "李四"}}) {
        const auto r = people->InsertRow(0);
        people->SetItemText(r, "编号", id);
        people->SetItemText(r, "姓名", name);
      }
    }
    // The report is empty until here, so this is row 1, the number the loop below and click_cell
    // use. Columns missing from `values` stay as the insert left them; the tests read a null there
    // as an empty string.
    v.InsertRow(0);
    for (const auto& [column, value] : values)
      EXPECT_EQ(v.SetItemText(1, column, value), 1) << column;
    h->top.show();
    QApplication::setActiveWindow(&h->top);
    // The key helpers send to the application's focus widget, and there is one only while a window
    // of the program is active. Steps sent before this wait ends could find no focus at all.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&h->top));
    return h;
  }

  // A left click at a point of the viewport, delivered to the widget under it.
  static void click_point(rt::report_view& v, QPoint at) {
    // With an editor open over the cell, childAt finds the editor or a widget inside it, so a
    // second click lands in the field instead of on the report. Where no child lies at the point
    // it returns null, and the viewport takes the click itself.
    QWidget* target = v.viewport()->childAt(at);
    if (!target) target = v.viewport();
    // QTest expects the point in the target's own coordinates. For an editor whose corner is at
    // (50, 20) in the viewport, a click at (60, 30) arrives as (10, 10); for the viewport itself
    // the point is unchanged.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(v.viewport(), at));
  }
  // Row 1 is fixed here, which suits the one-row forms. The list tests work on row 2 and pass the
  // centre of its cell to click_point themselves.
  static void click_cell(rt::report_view& v, const std::string& object) {
    click_point(v, v.cell_rect(1, object).center());
  }
  // The drop-down arrow sits at the right end of the field.
  static void click_arrow(rt::report_view& v, const std::string& object) {
    // QRect::right() is left + width - 1, so for a cell at x 10 that is 100 wide the click goes to
    // x 103, six pixels inside the last column of pixels.
    const QRect r = v.cell_rect(1, object);
    click_point(v, QPoint(r.right() - 6, r.center().y()));
  }
  static QWidget* focused() { return QApplication::focusWidget(); }
  // The focus widget is read anew for each key, since the key before may have moved the focus to
  // another editor or out of the report. With no focus the key is not sent and the failure is
  // recorded here.
  static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), static_cast<Qt::Key>(key), mods);
  }
  // Goes through type_text rather than QTest::keyClicks, so Chinese text, which has no keys of its
  // own, arrives as an input method would send it.
  static void type(const char* text) {
    ASSERT_NE(focused(), nullptr);
    rt_test::type_text(focused(), QString::fromUtf8(text));
  }
  // Picks entry `index` of the open list with the mouse.
  static void pick(rt::report_view& v, int index) {
    // Needs a step before it that opened a drop-down's list. The index counts from 0, in the order
    // of the child report's rows or of the code table.
    auto* combo = qobject_cast<QComboBox*>(v.editor());
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list is not open";
    QAbstractItemView* list = combo->view();
    // visualRect answers in the coordinates of the list's viewport, which is why the click below
    // goes to that viewport and not to the list.
    const QPoint at = list->visualRect(list->model()->index(index, 0)).center();
    // The list takes no click as quickly as a double click after it opened: the click is
    // made again, as a person would, until the list has taken it and closed.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      // The condition does the clicking itself and then looks whether the popup is gone. qWaitFor
      // stops at the first true answer, so no further click is sent once the list has closed,
      // where it could hit the cell beneath.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      return QApplication::activePopupWidget() == nullptr;
    })) << "the list took no click";
  }

  // At most one editor shows, and it stands over the cell it edits.
  static void expect_one_editor_over_its_cell(rt::report_view& v, const std::string& why) {
    // Direct children only: the line edit inside a combo box belongs to the editor and must not
    // count as a second one. An editor that was replaced but left visible raises the count to 2.
    int shown = 0;
    for (QWidget* w : v.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isVisible()) ++shown;
    }
    EXPECT_EQ(shown, v.editor() ? 1 : 0) << why;
    if (v.editor()) {
      // Editor and cell can be compared as they stand because both rectangles are in viewport
      // coordinates. Using GetRow() also ties the editor to the current row: one left over the row
      // it came from after a row change fails here.
      EXPECT_EQ(v.editor()->geometry(), v.cell_rect(v.GetRow(), v.edit_column())) << why;
      EXPECT_EQ(v.editor()->objectName().toStdString(), v.edit_column()) << why;
    }
  }

  fs::path dir_;
  std::string old_dir_;
};

// One input step: a click on a cell or its arrow, a key, typed text or a pick in the list.
struct step {
  // `kind` says which of the other fields count: `arg` holds the cell's name for a click and the
  // text for typing, `key_code` and `mods` belong to a key, `index` to a pick.
  enum { cell, arrow, key, text, pick } kind;
  std::string arg;
  int key_code = 0;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  int index = 0;
};
step on_cell(const char* o) { return {step::cell, o}; }
step on_arrow(const char* o) { return {step::arrow, o}; }
step key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {step::key, {}, k, m}; }
step typed(const char* t) { return {step::text, t}; }
// The fields are initialised by position, so the ones before `index` have to be spelled out. A
// field added to the struct ahead of it shifts this list and the one in key().
step pick_entry(int i) { return {step::pick, {}, 0, Qt::NoModifier, i}; }

// Each case gets a window of its own, so neither the focus nor a value carries over from the case
// before. After each step the single editor is checked; the stored values, the column being edited
// and the state of the list are checked once at the end.
TEST_F(report_view_input_test, EachEditStyleTakesMouseAndKeys) {
  struct Case {
    const char* why;
    std::map<std::string, std::string> before;
    std::vector<step> steps;
    // Columns left out are not compared, so a case names just the ones it is about.
    std::map<std::string, std::string> after;  // "" for null
    const char* editing;                       // the column edited afterwards, "" none
    // True where the case is meant to end with its list still showing. The final checks then
    // expect a popup and skip comparing the combo box with the row, as nothing has been picked
    // yet.
    bool list_open = false;
  } cases[] = {
      {"edit box: a click selects the text, typing replaces it, Tab stores and moves on",
       {{"t", "old"}},
       {on_cell("p"), on_cell("t"), typed("new"), key(Qt::Key_Tab)},
       {{"t", "new"}},
       "p"},
      {"password: a click into it selects, typing replaces, Enter stores and moves on",
       {{"p", "bad"}},
       {on_cell("p"), typed("good"), key(Qt::Key_Return)},
       {{"p", "good"}},
       "d"},
      {"edit box opened by the window's first focus: a click into it keeps the text selected",
       {{"t", "old"}},
       {on_cell("t"), typed("new"), key(Qt::Key_Tab)},
       {{"t", "new"}},
       "p"},
      {"edit box: a second click into the field places the caret",
       {{"t", "old"}},
       {on_cell("p"), on_cell("t"), on_cell("t"), typed("er"), key(Qt::Key_Tab)},
       {{"t", "older"}},
       "p"},
      {"drop-down report: one click on the arrow opens the list, a mouse click picks",
       {},
       {on_arrow("d"), pick_entry(1)},
       {{"d", "02"}},
       "d"},
      {"drop-down report: one click on the field opens the list too",
       {},
       {on_cell("d"), pick_entry(0)},
       {{"d", "01"}},
       "d"},
      {"drop-down report: F4 opens the list, Down and Enter pick",
       {{"d", "01"}},
       {on_cell("p"), key(Qt::Key_Tab), key(Qt::Key_F4), key(Qt::Key_Down), key(Qt::Key_Return)},
       {{"d", "02"}},
       "d"},
      {"drop-down report: Alt+Down opens the list",
       {{"d", "01"}},
       {on_cell("p"), key(Qt::Key_Tab), key(Qt::Key_Down, Qt::AltModifier), key(Qt::Key_Down),
        key(Qt::Key_Enter)},
       {{"d", "02"}},
       "d"},
      {"drop-down report: Space opens the list",
       {{"d", "01"}},
       {on_cell("p"), key(Qt::Key_Tab), key(Qt::Key_Space), key(Qt::Key_Down), key(Qt::Key_Return)},
       {{"d", "02"}},
       "d"},
      {"drop-down report: Escape closes the list and keeps the value",
       {{"d", "01"}},
       {on_arrow("d"), key(Qt::Key_Down), key(Qt::Key_Escape)},
       {{"d", "01"}},
       "d"},
      {"drop-down report: the list stays open after the click that opened it",
       {},
       {on_arrow("d")},
       {{"d", ""}},
       "d",
       true},
      {"drop-down list: one click opens the code table, a mouse click picks",
       {},
       {on_arrow("l"), pick_entry(1)},
       {{"l", "b"}},
       "l"},
      {"drop-down list: Tab from the list's field stores nothing new and moves on",
       {{"l", "a"}},
       {on_cell("d"), key(Qt::Key_Escape), key(Qt::Key_Tab), key(Qt::Key_Tab)},
       {{"l", "a"}},
       "c"},
      {"check box: one click ticks it, Space takes it back",
       {{"c", "0"}},
       {on_cell("c"), key(Qt::Key_Space)},
       {{"c", "0"}},
       ""},
      {"check box: one click ticks it", {{"c", "0"}}, {on_cell("c")}, {{"c", "1"}}, ""},
      {"check box reached with Shift+Tab: Space ticks it",
       {{"c", "0"}},
       {on_cell("dt"), key(Qt::Key_Backtab), key(Qt::Key_Space)},
       {{"c", "1"}},
       "c"},
      {"check box editor: a click anywhere in its cell toggles it",
       {{"c", "1"}},
       {on_cell("dt"), key(Qt::Key_Backtab), on_cell("c")},
       {{"c", "0"}},
       "c"},
      {"date: typed digits make the date, also from an empty one",
       {},
       {on_cell("dt"), typed("20250102"), key(Qt::Key_Tab)},
       {{"dt", "2025-01-02"}},
       ""},
      {"date: typed whole with its dashes over the date shown",
       {{"dt", "2026-03-15"}},
       {on_cell("dt"), typed("2026-11-20"), key(Qt::Key_Tab)},
       {{"dt", "2026-11-20"}},
       ""},
      {"date: the arrow keys never change it",
       {{"dt", "2026-03-15"}},
       {on_cell("dt"), key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_Down), key(Qt::Key_PageUp),
        key(Qt::Key_Tab)},
       {{"dt", "2026-03-15"}},
       ""},
      {"date: an arrow on an empty date leaves it empty",
       {},
       {on_cell("dt"), key(Qt::Key_Up), key(Qt::Key_Return)},
       {{"dt", ""}},
       "dt"},
      {"drop-down report: Down on the closed field shows and stores the next entry, Enter "
       "keeps the field",
       {{"d", "01"}},
       {on_cell("p"), key(Qt::Key_Tab), key(Qt::Key_Down), key(Qt::Key_Return)},
       {{"d", "02"}},
       "d"},
      {"drop-down list: Enter with the list open picks, closes the list and keeps the field",
       {{"l", "a"}},
       {on_arrow("l"), key(Qt::Key_Down), key(Qt::Key_Return)},
       {{"l", "b"}},
       "l"},
      {"Tab walks the editable columns in tab order",
       {},
       {key(Qt::Key_Tab), key(Qt::Key_Tab), key(Qt::Key_Tab), key(Qt::Key_Tab)},
       {},
       "c"},
      {"typing into a field and Escape keeps the old value",
       {{"t", "old"}},
       {on_cell("t"), typed("new"), key(Qt::Key_Escape)},
       {{"t", "old"}},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto h = open(kStyles, c.before);
    rt::report_view& v = *h->view;
    int changes = 0;
    // The comma expression counts the call and yields 0, which accepts the value.
    // ARefusedValueIsToldOnceWithRowHeaderAndReason shows the other answer: its handler returns 1
    // to refuse.
    v.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
      return ++changes, 0;
    };
    // The window opens with the focus in the first editable column.
    ASSERT_NE(v.editor(), nullptr);
    EXPECT_EQ(v.edit_column(), "t");
    EXPECT_TRUE(v.editor()->hasFocus());
    for (const auto& s : c.steps) {
      switch (s.kind) {
        case step::cell:
          click_cell(v, s.arg);
          break;
        case step::arrow:
          click_arrow(v, s.arg);
          break;
        case step::key:
          press(s.key_code, s.mods);
          break;
        case step::text:
          type(s.arg.c_str());
          break;
        case step::pick:
          pick(v, s.index);
          break;
      }
      // Whatever the step left in the event queue, such as the closing of the old editor, runs
      // before the editors are counted.
      QCoreApplication::processEvents();
      // Names the step in a failure: a click on p gives "p 0", and the Tab key, having no `arg`,
      // gives " 16777217", the value of Qt::Key_Tab.
      expect_one_editor_over_its_cell(v, s.arg + " " + std::to_string(s.key_code));
    }
    for (const auto& [column, value] : c.after) {
      // Null and the empty string read alike here, so an expected "" also covers a column that was
      // not filled.
      EXPECT_EQ(v.GetItemString(1, column).value_or(""), value) << column;
    }
    EXPECT_EQ(v.edit_column(), c.editing);
    // A drop-down shows what its row holds.
    if (auto* combo = qobject_cast<QComboBox*>(v.editor()); combo && !c.list_open) {
      // currentData is the stored code and not the text on show: for 李四 it is 02, for 乙 it is b. A
      // combo box whose entry and row have drifted apart fails even if the row's value is right.
      EXPECT_EQ(combo->currentData().toString().toStdString(),
                v.GetItemString(1, v.edit_column()).value_or(""));
    }
    EXPECT_EQ(QApplication::activePopupWidget() != nullptr, c.list_open);
    // An open popup would take the mouse and keys of the next case, so it is closed before this
    // case's window goes.
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    // The values typed or picked are stored once each, nothing else changes.
    EXPECT_LE(changes, 3);
  }
}

// A read-only control (one no window saves): every edit style's cell is reached by a click
// and shows what the cell shows, to read; no click, key, typed text or paste changes it.
TEST_F(report_view_input_test, AReadOnlyViewShowsEachCellAndTakesNoChange) {
  // One value for each editable column, all of them known and not null, so that any change shows
  // up in the comparison after each round. They are set by open(), before the view is made
  // read-only.
  const std::map<std::string, std::string> values = {
      {"t", "old"}, {"p", "secret"}, {"d", "01"}, {"l", "a"}, {"c", "0"}, {"dt", "2026-03-15"}};
  auto h = open(kStyles, values);
  rt::report_view& v = *h->view;
  v.set_read_only(true);
  // open() stored these values with SetItemText, which marks the row as changed. Clearing that
  // lets the ModifiedCount check below start from 0.
  v.ResetUpdate();  // the row as retrieved
  int changes = 0;
  v.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
    return ++changes, 0;
  };
  // With an empty clipboard Ctrl+V would change nothing in an editable cell either, and the paste
  // would prove nothing.
  QGuiApplication::clipboard()->setText("pasted");
  // What the editor shows, which for the two drop-downs differs from what the row stores: 01 reads
  // 张三 and a reads 甲. The password is compared through text(), which gives the real characters
  // whatever the field displays. The check box has no text and is left out.
  const std::map<std::string, std::string> read = {
      {"t", "old"}, {"p", "secret"}, {"d", "张三"}, {"l", "甲"}, {"dt", "2026-03-15"}};
  for (const char* column : {"t", "p", "d", "l", "c", "dt"}) {
    SCOPED_TRACE(column);
    click_cell(v, column);
    // Null for the check box. The drop-down columns must give a plain line edit here, unlike the
    // combo box they open in a view that can be edited.
    auto* edit = qobject_cast<QLineEdit*>(v.editor());
    if (const auto it = read.find(column); it != read.end()) {
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->text().toStdString(), it->second);
    }
    type("zz");
    // The order matters: Escape follows F4 and Alt+Down so that a list they might open does not
    // swallow the later keys, and Ctrl+A comes before Ctrl+V so that a paste that got through
    // would replace the whole text.
    for (const auto& [k, m] :
         std::vector<std::pair<int, Qt::KeyboardModifiers>>{{Qt::Key_Space, Qt::NoModifier},
                                                            {Qt::Key_Down, Qt::NoModifier},
                                                            {Qt::Key_Up, Qt::NoModifier},
                                                            {Qt::Key_F4, Qt::NoModifier},
                                                            {Qt::Key_Escape, Qt::NoModifier},
                                                            {Qt::Key_Down, Qt::AltModifier},
                                                            {Qt::Key_Escape, Qt::NoModifier},
                                                            {Qt::Key_A, Qt::ControlModifier},
                                                            {Qt::Key_V, Qt::ControlModifier},
                                                            {Qt::Key_Backspace, Qt::NoModifier},
                                                            {Qt::Key_Return, Qt::NoModifier}}) {
      // Escape may end the edit, so there may be no focus widget left, and press() counts that as
      // a failure.
      if (focused()) press(k, m);
      QCoreApplication::processEvents();
    }
    click_cell(v, column);  // a check box takes a click
    // The whole row is compared after each column, so a key that changed a neighbouring cell is
    // caught as well.
    for (const auto& [c, value] : values) EXPECT_EQ(v.GetItemString(1, c).value_or(""), value) << c;
    // The values alone would miss a check box toggled twice, from 0 to 1 and back to 0; the
    // counter would stand at 2.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(v.ModifiedCount(), 0);
  }
}

// The report is one stop among the window's widgets: between its first and last column Tab stays
// inside, and past either end the focus goes to the button on that side.
TEST_F(report_view_input_test, TabLeavesAFormAfterItsLastColumnAndShiftTabBeforeItsFirst) {
  auto h = open(kStyles, {});
  rt::report_view& v = *h->view;
  ASSERT_EQ(v.edit_column(), "t");
  press(Qt::Key_Backtab);
  EXPECT_EQ(focused(), h->before);
  EXPECT_EQ(v.editor(), nullptr);
  // Tab from the button before comes back into the first column.
  press(Qt::Key_Tab);
  EXPECT_EQ(v.edit_column(), "t");
  // In the order of the tabsequence numbers, 20 to 60. Column ro has tabsequence 0 and is passed
  // over, so the Tab after dt leaves the report.
  for (const char* column : {"p", "d", "l", "c", "dt"}) {
    press(Qt::Key_Tab);
    EXPECT_EQ(v.edit_column(), column);
  }
  press(Qt::Key_Tab);
  EXPECT_EQ(v.editor(), nullptr);
  EXPECT_EQ(focused(), h->after);
  // Shift+Tab from the button after comes back into the last column.
  press(Qt::Key_Backtab);
  // The side the focus comes from picks the column: forwards it was t, backwards it is dt.
  EXPECT_EQ(v.edit_column(), "dt");
  expect_one_editor_over_its_cell(v, "back");
}

// A column is judged by where it lies as well as by its tabsequence: a ends at 80 and b at 180 in
// a band 300 high, while the third starts at 1008.
TEST_F(report_view_input_test, TheKeyboardPassesByAFieldPlacedBelowTheBand) {
  // `hidden` comes first in the tab order but lies below the band: nobody sees it.
  const char* kHidden =
      "report(name=hidden processing=0)\n"
      "result(name=hidden type=char(10))\nresult(name=a type=char(10))\nresult(name=b "
      "type=char(10))\n"
      "header(height=0)\ndetail(height=300)\nsummary(height=0)\nfooter(height=0)\n"
      "column(name=hidden band=detail x=9 y=1008 width=300 height=72 tabsequence=10)\n"
      "column(name=a band=detail x=9 y=8 width=300 height=72 tabsequence=20)\n"
      "column(name=b band=detail x=9 y=108 width=300 height=72 tabsequence=30)\n";
  auto h = open(kHidden, {});
  rt::report_view& v = *h->view;
  EXPECT_EQ(v.edit_column(), "a");
  // By number there is still a column before a, 10 against 20. The focus must go straight to the
  // button and not stop in a field that cannot be seen.
  press(Qt::Key_Backtab);
  EXPECT_EQ(focused(), h->before);
  press(Qt::Key_Tab);
  EXPECT_EQ(v.edit_column(), "a");
  press(Qt::Key_Tab);
  EXPECT_EQ(v.edit_column(), "b");
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), h->after);
  // The window's code can still edit it.
  EXPECT_TRUE(v.begin_edit(1, "hidden"));
}

// In a grid the tab order runs on across rows: the last column of one row is followed by the first
// of the next, and Shift+Tab goes the same way back.
TEST_F(report_view_input_test, TabInAGridGoesOnToTheNextRowAndArrowsMoveRows) {
  const char* kGrid =
      "report(name=grid processing=1)\n"
      "result(name=a type=char(10))\nresult(name=b type=char(10))\n"
      "header(height=0)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n"
      "column(name=a band=detail x=9 y=8 width=300 height=72 tabsequence=10)\n"
      "column(name=b band=detail x=400 y=8 width=300 height=72 tabsequence=20)\n";
  auto h = open(kGrid, {{"a", "a1"}});
  rt::report_view& v = *h->view;
  // InsertRow returns the number of the new row, here 2, which serves at once as the row to fill.
  // Column b stays unset in both rows, so the text typed into it later is the whole value.
  v.SetItemText(v.InsertRow(0), "a", "a2");
  ASSERT_EQ(v.edit_column(), "a");
  press(Qt::Key_Tab);
  EXPECT_EQ(v.edit_column(), "b");
  type("b1");
  press(Qt::Key_Tab);
  // Leaving the cell is what stores the text; nothing in the test accepts it by hand.
  EXPECT_EQ(v.GetItemString(1, "b"), "b1");
  EXPECT_EQ(v.GetRow(), 2);
  EXPECT_EQ(v.edit_column(), "a");
  expect_one_editor_over_its_cell(v, "row 2");
  press(Qt::Key_Backtab);
  EXPECT_EQ(v.GetRow(), 1);
  EXPECT_EQ(v.edit_column(), "b");
  // Down in a text field: the same column of the next row.
  press(Qt::Key_Down);
  EXPECT_EQ(v.GetRow(), 2);
  EXPECT_EQ(v.edit_column(), "b");
  expect_one_editor_over_its_cell(v, "down");
  // The window's code makes another row current: the editor does not stay behind.
  v.SetRow(1);
  v.ScrollToRow(1);
  expect_one_editor_over_its_cell(v, "row changed");
  // The check before this one also passes with an editor standing correctly over row 1. This one
  // asks for more: a row change from code closes the editor and opens no other.
  EXPECT_EQ(v.editor(), nullptr);
  // Tab past the last column of the last row leaves the report.
  ASSERT_TRUE(v.begin_edit(2, "b"));
  press(Qt::Key_Tab);
  EXPECT_EQ(v.editor(), nullptr);
  EXPECT_EQ(focused(), h->after);
  // SetFocus from the window's code: typing goes into the current row and column.
  v.SetRow(2);
  // Row and column are set before SetFocus, which opens the editor at the place they name.
  v.SetColumn("b");
  v.SetFocus();
  EXPECT_EQ(v.edit_column(), "b");
  type("b2");
  press(Qt::Key_Return);
  // Row 2 is the last row and b the last column, so Enter has no next cell to go to and must store
  // the text all the same.
  EXPECT_EQ(v.GetItemString(2, "b"), "b2");
  expect_one_editor_over_its_cell(v, "set focus");
}

TEST_F(report_view_input_test, LostFocusEndsTheEditAndKeepsTheFocusOutOfTheReport) {
  auto h = open(kStyles, {});
  rt::report_view& v = *h->view;
  ASSERT_EQ(v.edit_column(), "t");
  type("typed");
  QTest::mouseClick(h->after, Qt::LeftButton);
  // The click moves the focus first; events queued by that are handled here, before the value and
  // the editor are looked at.
  QCoreApplication::processEvents();
  EXPECT_EQ(v.GetItemString(1, "t"), "typed");
  EXPECT_EQ(v.editor(), nullptr);
  EXPECT_EQ(focused(), h->after);
  // An open list closes with its editor when the focus goes elsewhere.
  click_arrow(v, "d");
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  ASSERT_TRUE(v.end_edit(true));
  // No events are processed after end_edit, so the list must be gone by the time the call returns.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  expect_one_editor_over_its_cell(v, "closed");
}

// A list: a date, an amount, a text without a header object, a drop-down list and a check
// box; the header band names the first two.
const char* kList =
    "report(name=list processing=1)\n"
    "result(name=rq type=date)\nresult(name=je type=decimal(2))\nresult(name=zy type=char(10))\n"
    "result(name=fx type=char(2))\nresult(name=gd type=char(1))\n"
    "header(height=76)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n"
    "text(name=rq_t band=header x=9 y=4 width=380 height=64 text=日期)\n"
    "text(name=je_t band=header x=400 y=4 width=380 height=64 text=借方金额:)\n"
    "column(name=rq band=detail x=9 y=8 width=380 height=72 tabsequence=10 format=yyyy-mm-dd)\n"
    "column(name=je band=detail x=400 y=8 width=380 height=72 tabsequence=20 format=0.00)\n"
    "column(name=zy band=detail x=800 y=8 width=380 height=72 tabsequence=30)\n"
    "column(name=fx band=detail x=1200 y=8 width=300 height=72 tabsequence=40 edit.style=ddlb "
    "values=\"借\t借/贷\t贷/\")\n"
    "column(name=gd band=detail x=1520 y=8 width=200 height=72 tabsequence=50 edit.style=checkbox "
    "checkbox.on=1 checkbox.off=0)\n";

// Adds lists of several rows and a record of the message boxes to the base fixture. Rows are
// numbered from 1, and row r holds the amount r, so a value read from the wrong row shows.
class report_view_list_test : public report_view_input_test {
 protected:
  // The list with `rows` rows: row r dated 2026-11-r (within the month), amount r, 借 and
  // the tick on for odd rows.
  std::unique_ptr<host> open_list(int rows) {
    // open() makes row 1, so the loop below starts at 2. zy is left out and stays null, which
    // values() writes as "-".
    auto h = open(kList, {{"rq", "2026-11-01"}, {"je", "1"}, {"fx", "借"}, {"gd", "1"}});
    rt::report_view& v = *h->view;
    for (int r = 2; r <= rows; ++r) {
      const auto n = v.InsertRow(0);
      // The day wraps after 30 to stay within November: row 30 gives 1 + 29 % 30 = 30, row 31
      // gives 1 + 30 % 30 = 1, and row 60 is 30 again.
      v.SetItemText(n, "rq",
                    QDate(2026, 11, 1 + (r - 1) % 30).toString("yyyy-MM-dd").toStdString());
      v.SetItemText(n, "je", std::to_string(r));
      v.SetItemText(n, "fx", r % 2 ? "借" : "贷");
      v.SetItemText(n, "gd", r % 2 ? "1" : "0");
    }
    // Filling the rows marked them as changed; after this ModifiedCount() counts just what a test
    // does.
    v.ResetUpdate();
    return h;
  }
  // A flat copy, five strings for each row, so one comparison covers the whole list.
  static std::vector<std::string> values(rt::report_view& v) {
    std::vector<std::string> out;
    for (std::int32_t r = 1; r <= v.RowCount(); ++r) {
      for (const char* c : {"rq", "je", "zy", "fx", "gd"})
        out.push_back(v.GetItemString(r, c).value_or("-"));
    }
    return out;
  }

  // Keeps the message boxes raised during a test. The tests that compare them clear `boxes` once
  // the list is set up, so messages from the setup cannot be taken for the answer to a step.
  rt::scripted_dialogs dialogs;
};

TEST_F(report_view_list_test, RowKeysMoveTheRowAndScrollInEveryEditStyleAndNeverStepAValue) {
  constexpr int kRows = 60;
  // The middle of the 60 rows, so that a page up and a page down both end inside the list and are
  // not cut off at its ends.
  constexpr int kFrom = 30;
  auto h = open_list(kRows);
  rt::report_view& v = *h->view;
  const std::vector<std::string> before = values(v);
  // The targets are worked out from the real page size, since how many rows fit depends on the
  // window. With a page of 5, PageDown from row 30 must end on 35 and PageUp on 25. The lower
  // limit keeps a page apart from a single step.
  const int page = v.verticalScrollBar()->pageStep();
  ASSERT_GT(page, 3);
  ASSERT_LT(page, kRows / 2);  // a page moves within the rows
  struct Case {
    const char* why;
    int key;
    Qt::KeyboardModifiers mods;
    std::int32_t to;
  } keys[] = {
      {"Down", Qt::Key_Down, Qt::NoModifier, kFrom + 1},
      {"Up", Qt::Key_Up, Qt::NoModifier, kFrom - 1},
      {"PageDown", Qt::Key_PageDown, Qt::NoModifier, kFrom + page},
      {"PageUp", Qt::Key_PageUp, Qt::NoModifier, kFrom - page},
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, kRows},
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1},
  };
  // A date, a number, a drop-down list and a check box: the editors where an arrow or page key
  // could step the value or tick instead of moving the row.
  for (const char* column : {"rq", "je", "fx", "gd"}) {
    for (const auto& k : keys) {
      SCOPED_TRACE(std::string(column) + " " + k.why);
      // Begins each case from the same scroll position, so a row in sight at the end was not left
      // there by the case before.
      v.scroll_to(1);
      ASSERT_TRUE(v.begin_edit(kFrom, column));
      press(k.key, k.mods);
      QCoreApplication::processEvents();
      EXPECT_EQ(v.GetRow(), k.to);
      EXPECT_EQ(v.edit_column(), column);
      expect_one_editor_over_its_cell(v, k.why);
      // The row is in sight.
      const QRect cell = v.cell_rect(k.to, column);
      // Moving the current row is not enough; the view must have scrolled along. An empty
      // rectangle or one reaching below the viewport means the row is off the screen.
      EXPECT_FALSE(cell.isEmpty());
      EXPECT_LE(cell.bottom(), v.viewport()->height());
      EXPECT_EQ(values(v), before);
      EXPECT_EQ(v.ModifiedCount(), 0);
    }
  }
  // Without an editor the keys move the current row just so.
  v.end_edit(false);
  v.SetRow(kFrom);
  v.setFocus();
  for (const auto& k : keys) {
    SCOPED_TRACE(std::string("no editor ") + k.why);
    v.SetRow(kFrom);
    // Sent to the view itself and not through press(), which would follow the focus into an
    // editor.
    QTest::keyClick(&v, static_cast<Qt::Key>(k.key), k.mods);
    EXPECT_EQ(v.GetRow(), k.to);
    EXPECT_FALSE(v.cell_rect(k.to, "je").isEmpty());
  }
  EXPECT_EQ(values(v), before);
  EXPECT_TRUE(dialogs.boxes.empty());
}

// Row 2 is used throughout, so the messages begin with 第2行, followed by the header text 日期. A date
// that is refused leaves the row's old date in place.
TEST_F(report_view_list_test, ADateIsTypedWholeInTheFormItShows) {
  struct Case {
    const char* why;
    const char* before;  // the row's date
    int start_key;       // how typing starts after the click into the cell (0: as it opens)
    const char* typed;
    const char* after;             // the row's date afterwards
    std::vector<std::string> box;  // the messages
  } cases[] = {
      {"over the date as it opens, with dashes", "2026-03-15", 0, "2026-11-20", "2026-11-20", {}},
      {"over the date as it opens, digits only", "2026-03-15", 0, "20261120", "2026-11-20", {}},
      {"after Ctrl+A, with dashes", "2026-03-15", Qt::Key_A, "2026-11-20", "2026-11-20", {}},
      {"from the first digit, with dashes",
       "2026-03-15",
       Qt::Key_Home,
       "2026-11-20",
       "2026-11-20",
       {}},
      {"into an empty date, with dashes", "", 0, "2026-11-20", "2026-11-20", {}},
      {"into an empty date, digits only", "", 0, "20261120", "2026-11-20", {}},
      {"a day that does not exist",
       "2026-03-15",
       0,
       "2026-11-31",
       "2026-03-15",
       {"第2行 日期: 日期不正确: 2026-11-31"}},
      {"29 February of a common year",
       "2026-03-15",
       Qt::Key_A,
       "2026-02-29",
       "2026-03-15",
       {"第2行 日期: 日期不正确: 2026-02-29"}},
      {"digits missing",
       "2026-03-15",
       0,
       "2026-11-2",
       "2026-03-15",
       {"第2行 日期: 日期不正确: 2026-11-2_"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto h = open_list(3);
    rt::report_view& v = *h->view;
    // Replaces the date open_list gave the row, 2026-11-02. An empty string makes it an empty
    // date.
    ASSERT_EQ(v.SetItemText(2, "rq", c.before), 1);
    dialogs.boxes.clear();
    click_point(v, v.cell_rect(2, "rq").center());
    ASSERT_EQ(v.edit_column(), "rq");
    if (c.start_key == Qt::Key_A) press(Qt::Key_A, Qt::ControlModifier);
    if (c.start_key == Qt::Key_Home) press(Qt::Key_Home);
    type(c.typed);
    press(Qt::Key_Tab);
    EXPECT_EQ(v.GetItemString(2, "rq").value_or(""), c.after);
    // Compares the whole list of messages, so one told twice fails just as a missing one does.
    EXPECT_EQ(dialogs.texts(), c.box);
    // Refused, the field keeps the focus and the date as typed.
    EXPECT_EQ(v.edit_column(), c.box.empty() ? "je" : "rq");
    if (!c.box.empty()) {
      auto* edit = qobject_cast<QLineEdit*>(v.editor());
      ASSERT_NE(edit, nullptr);
      EXPECT_TRUE(edit->hasFocus());
      // The field shows a missing digit as a blank, the message as an underscore: "2026-11-2 "
      // becomes "2026-11-2_". The message's date is cut out after its last space, which works
      // because the underscore leaves no blank inside the date.
      EXPECT_EQ(edit->displayText().replace(' ', '_').toStdString(),
                c.box[0].substr(c.box[0].rfind(' ') + 1));
    }
  }
}

TEST_F(report_view_list_test, ARefusedValueIsToldOnceWithRowHeaderAndReason) {
  // The ways an edit is ended. They reach the check by different paths, a key in the editor, a
  // loss of focus and a call from code, and must give the same single message.
  enum class end { tab, enter, click_away, window_accepts };
  struct Case {
    const char* why;
    const char* column;
    const char* typed;
    end how;
    const char* box;  // "" none
  } cases[] = {
      {"not a number, Tab", "je", "abc", end::tab, "第2行 借方金额: 不是有效的数字"},
      {"not a number, Enter", "je", "12x", end::enter, "第2行 借方金额: 不是有效的数字"},
      {"not a number, a click on a button", "je", "abc", end::click_away,
       "第2行 借方金额: 不是有效的数字"},
      {"not a number, the window asks for the text twice", "je", "abc", end::window_accepts,
       "第2行 借方金额: 不是有效的数字"},
      {"too long for the column's bytes: no header, the column's name", "zy", "一二三四五六",
       end::tab, "第2行 zy: 最多 10 个字节"},
      {"too long, a click on a button", "zy", "一二三四五六", end::click_away,
       "第2行 zy: 最多 10 个字节"},
      {"a date that does not exist", "rq", "2026-11-31", end::enter,
       "第2行 日期: 日期不正确: 2026-11-31"},
      {"refused by the window's handler: the handler says why", "zy", "bad", end::tab, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto h = open_list(3);
    rt::report_view& v = *h->view;
    // Refuses one particular text by returning 1. In that case no box is expected, as the handler
    // is the one to give the reason.
    v.on_itemchanged = [](std::int32_t, const std::string&, const std::string& data) {
      return data == "bad" ? 1 : 0;
    };
    const std::string kept = v.GetItemString(2, c.column).value_or("");
    dialogs.boxes.clear();
    click_point(v, v.cell_rect(2, c.column).center());
    ASSERT_EQ(v.edit_column(), c.column);
    // 一二三四五六 is six characters, which would fit a limit of ten counted in characters; in UTF-8 it
    // is 18 bytes. The refusal therefore shows that bytes are counted.
    type(c.typed);
    switch (c.how) {
      case end::tab:
        press(Qt::Key_Tab);
        break;
      case end::enter:
        press(Qt::Key_Return);
        break;
      case end::click_away:
        // The click takes the focus to the button before the value is refused, so the view has to
        // bring it back. The focus check further down depends on that.
        QTest::mouseClick(h->after, Qt::LeftButton);
        break;
      case end::window_accepts:
        // Both calls must report the refusal to the caller, yet the message may show just once, as
        // the text has not changed between them.
        EXPECT_EQ(v.AcceptText(), -1);
        EXPECT_EQ(v.AcceptText(), -1);
        break;
    }
    QCoreApplication::processEvents();
    // An empty `box` must become an empty vector; a vector holding one empty string would stand
    // for a message without text.
    const std::vector<std::string> expected =
        *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{};
    EXPECT_EQ(dialogs.texts(), expected);
    EXPECT_EQ(dialogs.boxes.empty() ? "" : dialogs.boxes[0].title, *c.box ? "提示" : "");
    EXPECT_EQ(v.GetItemString(2, c.column).value_or(""), kept);
    // The field keeps the focus and the text typed; typing goes on after it.
    EXPECT_EQ(v.edit_column(), c.column);
    auto* edit = qobject_cast<QLineEdit*>(v.editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(focused(), edit);
    // The date field is left out: its text is compared in ADateIsTypedWholeInTheFormItShows,
    // through displayText.
    if (std::string(c.column) != "rq") {
      EXPECT_EQ(edit->text().toStdString(), c.typed);
      // With the refused text selected, the next character typed would wipe it out instead of
      // going on after it.
      EXPECT_FALSE(edit->hasSelectedText());
    }
    // Trying again is told again.
    if (*c.box) {
      // A fresh attempt by the user is answered again, so the count goes from 1 to 2, also after
      // the two AcceptText calls that gave one message between them.
      press(Qt::Key_Tab);
      EXPECT_EQ(dialogs.boxes.size(), 2u);
    }
  }
}

}  // namespace

// A caller that holds the view as its report control (a kit function, a save) gets the view's
// AcceptText: the editor's text goes into its row once, a refusal is told and the field keeps
// the focus and the text, an edit typed back to the old text raises nothing.
TEST_F(report_view_list_test, AcceptTextThroughTheControlIsTheViews) {
  struct Case {
    const char* why;
    const char* column;
    const char* typed;  // then one Backspace where `backspace`
    // Makes an edit that ends where it began: the click selects "old", "oldx" replaces it, and
    // Backspace leaves "old" again.
    bool backspace;
    // 1 where the text is taken or equals what the row holds, -1 where it is refused.
    int result;
    const char* after;  // the row's value afterwards
    int changes;        // itemchanged raised
    const char* box;    // "" none
  } cases[] = {
      {"a value the column takes", "zy", "typed", false, 1, "typed", 1, ""},
      {"a value the column refuses", "je", "abc", false, -1, "2.00", 0,
       "第2行 借方金额: 不是有效的数字"},
      {"typed back to the old text", "zy", "oldx", true, 1, "old", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto h = open_list(3);
    rt::report_view& v = *h->view;
    ASSERT_EQ(v.SetItemText(2, "zy", "old"), 1);
    // Called again because the line above changed row 2 after open_list had cleared the marks. The
    // handler is also set after this, so the setup is not counted.
    v.ResetUpdate();
    int changes = 0;
    v.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
      return ++changes, 0;
    };
    dialogs.boxes.clear();
    click_point(v, v.cell_rect(2, c.column).center());
    ASSERT_EQ(v.edit_column(), c.column);
    type(c.typed);
    if (c.backspace) press(Qt::Key_Backspace);
    // The call below goes through the base type, as a caller knowing just the control would make
    // it. It must reach the view's AcceptText, the one that knows of the open editor; otherwise
    // the typed text would stay out of the row.
    rt::report_control& control = v;
    EXPECT_EQ(control.AcceptText(), c.result);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.GetItemString(2, c.column).value_or(""), c.after);
    EXPECT_EQ(changes, c.changes);
    // The same number serves for both checks because a case touches a single row: one accepted
    // value is one event and one modified row, and an unchanged or refused one is none of either.
    EXPECT_EQ(v.ModifiedCount(), c.changes);
    EXPECT_EQ(dialogs.texts(),
              *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    if (c.result != 1) {
      auto* edit = qobject_cast<QLineEdit*>(v.editor());
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(focused(), edit);
      EXPECT_EQ(edit->text().toStdString(), c.typed);
    }
  }
}
