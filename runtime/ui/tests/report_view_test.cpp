// The report view: band layout of a grid with day trailers and running balances, only
// the rows in sight laid out, check boxes and tab order, drop-down child reports, a
// free-form definition edited in tab order, and a graph's points.
#include "runtime/ui/report_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

#include "runtime/ui/application.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/report_graph.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own for child definitions and leaves the process-wide report
// directory as it found it. Tests that name a stock definition such as dw_xjrjzxg use the
// directory in force at start, while load() switches to the test's folder.
class report_view_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    // The process id keeps test programs that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("report_view_test." + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Taken here, before load() can change it, so that TearDown can put it back even when a test
    // stops at a failed assertion.
    old_dir_ = rt::report_directory();
  }
  void TearDown() override {
    rt::set_report_directory(old_dir_);
    fs::remove_all(dir_);
  }

  // Loads a definition from text; children named in it come from this test's folder.
  void load(rt::report_view& view, const std::string& text) {
    // The directory has to be set before the definition text, which may name child reports. For
    // the same reason a test calls write_child before load.
    rt::set_report_directory(dir_.string());
    ASSERT_EQ(view.set_definition_text(text, "test"), 1) << view.last_error();
    view.set_dataobject_loaded();
  }
  void write_child(const std::string& name, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the child definition is
    // complete on disk when the function returns.
    std::ofstream(dir_ / (name + ".rpt")) << text;
  }

  // Sends a press without a release, in viewport coordinates, the same ones cell_rect gives.
  // sendEvent delivers before it returns, so a test can check the result on the next line.
  static void click(rt::report_view& view, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at),
                      view.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
  }
  // The event carries no text, so this suits keys such as Tab, Return and Escape. Typing into an
  // editor needs an event with its character, as in the date test.
  static void key(QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }

  // Holds the child definitions this test writes; removed with all its contents in TearDown.
  fs::path dir_;
  std::string old_dir_;
};

// Appends one cash entry: InsertRow(0) adds at the end, so rows keep the order of the calls. It
// returns void because the ASSERT macros need that.
void add_row(rt::report_control& c, const char* date, const char* debit, const char* credit) {
  const auto r = c.InsertRow(0);
  ASSERT_EQ(c.SetItemText(r, "日期", date), 1);
  ASSERT_EQ(c.SetItemText(r, "借方金额", debit), 1);
  ASSERT_EQ(c.SetItemText(r, "贷方金额", credit), 1);
}

TEST_F(report_view_test, GridShowsHeaderRowsDayTrailersAndRunningBalances) {
  rt::report_view view;
  view.resize(900, 600);
  ASSERT_EQ(view.set_dataobject("dw_xjrjzxg"), 1) << view.last_error();
  add_row(view, "2026-01-05", "100.00", "0.00");
  add_row(view, "2026-01-05", "0.00", "30.50");
  add_row(view, "2026-01-06", "20.00", "5.00");

  // Two entries on the 5th and one on the 6th give two groups. A trailer carries the number of the
  // last row of its group, so the first has row 2 and the second row 3.
  const auto lines = view.visible_lines();
  std::vector<std::pair<std::string, int>> shape;
  for (const auto& l : lines) shape.emplace_back(l.band, l.row);
  const std::vector<std::pair<std::string, int>> expected = {{"header", 1}, {"detail", 1},
                                                             {"detail", 2}, {"trailer.1", 2},
                                                             {"detail", 3}, {"trailer.1", 3}};
  EXPECT_EQ(shape, expected);
  // Bands follow each other without gaps, each as high as its definition says.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].top, lines[i - 1].top + lines[i - 1].height) << i;
  }
  EXPECT_EQ(lines[0].height, rt::layout_units::y_px(76));
  EXPECT_EQ(lines[1].height, rt::layout_units::y_px(88));
  EXPECT_EQ(view.shown_text(lines[0], "日期_t"), "日期");
  // The balance adds debits and takes off credits: 100.00, then 100.00 - 30.50 = 69.50, then 69.50
  // + 20.00 - 5.00 = 84.50. It runs on across the change of day.
  EXPECT_EQ(view.shown_text(lines[1], "compute_1"), "100.00");
  EXPECT_EQ(view.shown_text(lines[2], "compute_1"), "69.50");
  EXPECT_EQ(view.shown_text(lines[4], "compute_1"), "84.50");
  EXPECT_EQ(view.shown_text(lines[3], "t_1"), "本日合计");
  // The day's totals in the general format.
  EXPECT_EQ(view.shown_text(lines[3], "compute_3"), "100");
  EXPECT_EQ(view.shown_text(lines[3], "compute_4"), "30.5");
  // Totals start again with each group: 20 is the debit of the 6th alone, not 120 for both days.
  EXPECT_EQ(view.shown_text(lines[5], "compute_3"), "20");
  // The trailer computes its expression for the last row of its group, here row 3, so both calls
  // must give the same text.
  EXPECT_EQ(view.shown_text(lines[5], "compute_5"), view.display_text(3, "compute_5"));
  // Objects sit at their report positions: 672 units are 147 pixels.
  const QRect cell = view.object_rect(lines[1], "摘要");
  EXPECT_EQ(cell.x(), rt::layout_units::x_px(402));
  EXPECT_EQ(cell.width(), rt::layout_units::x_px(937));
  // The y position in the definition counts from the top of the band, so the band's place on the
  // screen is added.
  EXPECT_EQ(cell.y(), lines[1].top + rt::layout_units::y_px(8));
  // Painting the whole view works (fonts, colours, borders).
  QPixmap shot = view.grab();
  EXPECT_FALSE(shot.isNull());
}

// With no rows there is neither a detail band nor a group to close, but the column headings must
// still be there.
TEST_F(report_view_test, EmptyResultShowsHeaderAlone) {
  rt::report_view view;
  view.resize(900, 600);
  ASSERT_EQ(view.set_dataobject("dw_xjrjzxg"), 1);
  const auto lines = view.visible_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].band, "header");
}

TEST_F(report_view_test, OnlyRowsInSightAreLaidOut) {
  rt::report_view view;
  view.resize(600, 400);
  load(view,
       "report(name=t processing=1)\n"
       "query(table=t)\n"
       "result(name=n type=long)\n"
       "header(height=76)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n"
       "column(name=n band=detail x=9 y=8 width=300 height=72 tabsequence=10)\n");
  // The change handler is set aside while the rows go in, so that 100000 inserts and as many
  // SetItem calls do not each run it.
  auto notify = std::move(view.on_changed);
  for (int i = 1; i <= 100000; ++i) {
    const auto r = view.InsertRow(0);
    view.SetItem(r, "n", rt::report_value::of_long(i));
  }
  view.on_changed = std::move(notify);
  // One call by hand makes up for the changes held back above; the view needs it to take in the
  // new rows before it is asked for its lines.
  view.on_changed();
  auto lines = view.visible_lines();
  // Forty bands in a view 400 pixels high would be 10 pixels each. The bound therefore leaves the
  // exact row height open, yet fails if rows out of sight are laid out.
  EXPECT_LT(lines.size(), 40u);
  view.scroll_to(90000);
  lines = view.visible_lines();
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines[1].row, 90000);
  EXPECT_EQ(view.shown_text(lines[1], "n"), "90000");
  view.ScrollToRow(100000);
  lines = view.visible_lines();
  EXPECT_EQ(lines.back().row, 100000);
  // ScrollToRow also makes the row current.
  EXPECT_EQ(view.GetRow(), 100000);
  // A later change of the rows leaves the view where the operator scrolled it.
  view.scroll_to(500);
  // Row 3 lies far above the screen, and the handler is active again, so this change does reach
  // the view. Its refresh must not jump back to the changed or the current row.
  view.SetItem(3, "n", rt::report_value::of_long(7));
  EXPECT_EQ(view.first_visible_row(), 500);
}

TEST_F(report_view_test, ScrollToRowBringsTheRowIntoSightPastDayTrailers) {
  // One date per row: every row is followed by its day trailer, so a screen holds about
  // half as many rows as a page of detail bands.
  rt::report_view view;
  view.resize(900, 400);
  ASSERT_EQ(view.set_dataobject("dw_xjrjzxg"), 1) << view.last_error();
  auto notify = std::move(view.on_changed);
  for (int i = 0; i < 300; ++i) {
    const auto r = view.InsertRow(0);
    char date[16];
    // Months of 28 days keep every date valid and different: i = 0 gives 2026-01-01, i = 28 gives
    // 2026-02-01 and i = 299 gives 2026-11-20.
    std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + i / 28, 1 + i % 28);
    ASSERT_EQ(view.SetItemText(r, "日期", date), 1);
  }
  view.on_changed = std::move(notify);
  view.on_changed();
  // The order matters, since each call starts from where the last one left the view: one row down,
  // long jumps, the last row, one row up and back to the first.
  for (const std::int32_t row : {60, 61, 200, 300, 299, 10, 11, 1, 150}) {
    view.ScrollToRow(row);
    const QRect cell = view.cell_rect(row, "摘要");
    EXPECT_FALSE(cell.isEmpty()) << row;
    EXPECT_LE(cell.bottom(), view.viewport()->height()) << row;
    EXPECT_EQ(view.GetRow(), row);
  }
  // Going down to a row just below the screen scrolls by little, not to the row's top.
  view.ScrollToRow(150);
  const std::int32_t top = view.first_visible_row();
  const auto lines = view.visible_lines();
  // Finds the last detail band that fits wholly on the screen. Trailers are passed over because
  // they carry a row number too and would blur which row is cut off.
  std::int32_t last = 0;
  for (const auto& l : lines) {
    if (l.band == "detail" && l.top + l.height <= view.viewport()->height()) last = l.row;
  }
  view.ScrollToRow(last + 1);
  // Each row takes a detail and a trailer of the same height, so moving one such pair out at the
  // top makes room for the next row at the bottom.
  EXPECT_EQ(view.first_visible_row(), top + 1);
  // Editing a row that is cut off at the bottom brings it wholly into sight too.
  const std::int32_t cut = view.visible_lines().back().row + 1;
  std::int32_t below = 0;
  for (const auto& l : view.visible_lines()) {
    if (l.band == "detail" && l.top + l.height > view.viewport()->height()) below = l.row;
  }
  // Rows count from 1, so 0 means that no cut-off row was found.
  const std::int32_t edited = below ? below : cut;
  ASSERT_TRUE(view.begin_edit(edited, "摘要"));
  const QRect cell = view.cell_rect(edited, "摘要");
  EXPECT_FALSE(cell.isEmpty());
  EXPECT_LE(cell.bottom(), view.viewport()->height());
  // The editor must lie on the cell's place after the scroll, not on the one it had before.
  EXPECT_EQ(view.editor()->geometry(), cell);
  view.end_edit(false);
}

TEST_F(report_view_test, DateEditorTakesATypedDateAlsoWhenEmpty) {
  rt::report_view view;
  view.resize(900, 700);
  ASSERT_EQ(view.set_dataobject("dw_yhckrjz"), 1) << view.last_error();
  view.InsertRow(0);
  ASSERT_EQ(view.SetItemText(1, "结算日期", ""), 1);
  int changes = 0;
  // Counts the event and returns 0, which lets the new value through, as the typed dates below
  // show.
  view.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
    return ++changes, 0;
  };
  // Types digits one by one. A line edit inserts the text of the event, so the character goes
  // along with the key code. The dashes belong to the mask and are not typed.
  auto type = [](QWidget* w, const char* text) {
    for (const char* c = text; *c; ++c) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (*c - '0'), Qt::NoModifier, QString(QChar(*c)));
      QApplication::sendEvent(w, &press);
    }
  };
  // Entering and leaving an empty date changes nothing.
  ASSERT_TRUE(view.begin_edit(1, "结算日期"));
  auto* date = qobject_cast<QLineEdit*>(view.editor());
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->inputMask().toStdString(), "0000-00-00");  // the column's format
  EXPECT_TRUE(view.end_edit(true));
  // An empty text set on a date column reads back as null, and leaving the blank editor must not
  // turn that into some date.
  EXPECT_EQ(view.GetItemString(1, "结算日期"), std::nullopt);
  EXPECT_EQ(changes, 0);

  struct Case {
    const char* before;
    const char* typed;
    const char* after;
  } cases[] = {{"", "20260304", "2026-03-04"}, {"2025-12-31", "20110401", "2011-04-01"}};
  for (const auto& c : cases) {
    // Setting a value from code raises no itemchanged, so the counter holds operator edits alone:
    // one for each case, 2 in the end.
    ASSERT_EQ(view.SetItemText(1, "结算日期", c.before), 1);
    ASSERT_TRUE(view.begin_edit(1, "结算日期"));
    date = qobject_cast<QLineEdit*>(view.editor());
    ASSERT_NE(date, nullptr);
    // The editor opens with the whole date selected: the typed one replaces it.
    type(date, c.typed);
    EXPECT_TRUE(view.end_edit(true));
    EXPECT_EQ(view.GetItemString(1, "结算日期"), c.after) << c.before;
  }
  EXPECT_EQ(changes, 2);

  // Passing through a date, an old one too, keeps it.
  for (const char* kept : {"1899-12-31", "2026-02-28"}) {
    ASSERT_EQ(view.SetItemText(1, "结算日期", kept), 1);
    ASSERT_TRUE(view.begin_edit(1, "结算日期"));
    EXPECT_TRUE(view.end_edit(true));
    EXPECT_EQ(view.GetItemString(1, "结算日期"), kept);
  }
  EXPECT_EQ(changes, 2);
}

// Two check boxes that differ in tab order: a can be ticked, b has tab order 0 and is read-only.
const char* kTicks =
    "report(name=ticks processing=1)\n"
    "query(table=t)\n"
    "result(name=a type=char(1))\nresult(name=b type=char(1))\n"
    "header(height=0)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n"
    "column(name=a band=detail x=9 y=8 width=200 height=72 tabsequence=10 edit.style=checkbox "
    "checkbox.on=1 checkbox.off=0)\n"
    "column(name=b band=detail x=300 y=8 width=200 height=72 tabsequence=0 edit.style=checkbox "
    "checkbox.on=1 checkbox.off=0)\n";

TEST_F(report_view_test, CheckBoxTogglesOnlyWhereTabOrderAllows) {
  rt::report_view view;
  view.resize(600, 300);
  load(view, kTicks);
  const auto r = view.InsertRow(0);
  view.SetItemText(r, "a", "0");
  view.SetItemText(r, "b", "0");
  int changes = 0;
  view.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
    ++changes;
    return 0;
  };
  click(view, view.cell_rect(1, "a").center());
  EXPECT_EQ(view.GetItemString(1, "a"), "1");
  click(view, view.cell_rect(1, "a").center());
  EXPECT_EQ(view.GetItemString(1, "a"), "0");
  EXPECT_EQ(changes, 2);
  click(view, view.cell_rect(1, "b").center());
  EXPECT_EQ(view.GetItemString(1, "b"), "0");
  EXPECT_EQ(changes, 2);
  // Passing through a box whose value is neither on nor off keeps the value; a toggle
  // stores the on value.
  ASSERT_EQ(view.SetItem(1, "a", rt::report_value()), 1);
  ASSERT_EQ(view.GetItemString(1, "a"), std::nullopt);
  ASSERT_TRUE(view.begin_edit(1, "a"));
  auto* box = qobject_cast<QCheckBox*>(view.editor());
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(view.end_edit(true));
  EXPECT_EQ(view.GetItemString(1, "a"), std::nullopt);
  EXPECT_EQ(changes, 2);
  ASSERT_TRUE(view.begin_edit(1, "a"));
  qobject_cast<QCheckBox*>(view.editor())->toggle();
  // The toggle is stored at once, before end_edit. Null goes to "1", then to "0", which takes the
  // count from 2 to 4; ending the edit adds nothing.
  EXPECT_EQ(view.GetItemString(1, "a"), "1");
  qobject_cast<QCheckBox*>(view.editor())->toggle();
  EXPECT_EQ(view.GetItemString(1, "a"), "0");
  EXPECT_TRUE(view.end_edit(true));
  EXPECT_EQ(changes, 4);
  // Protect makes the tabbed column read-only too.
  EXPECT_EQ(view.Modify("a.protect=1"), "");
  click(view, view.cell_rect(1, "a").center());
  EXPECT_EQ(view.GetItemString(1, "a"), "0");
}

TEST_F(report_view_test, ClickRaisesClickedWithRowAndMakesItCurrent) {
  rt::report_view view;
  view.resize(600, 300);
  load(view, kTicks);
  view.InsertRow(0);
  view.InsertRow(0);
  std::vector<std::pair<std::int32_t, std::string>> clicks;
  view.on_clicked = [&](int, int, std::int32_t row, const std::string& obj) {
    clicks.emplace_back(row, obj);
  };
  // Column b cannot be edited, yet a click on it must still be reported and move the current row.
  click(view, view.cell_rect(2, "b").center());
  // A click outside the rows reports row 0 and leaves row 2 current, as the GetRow check shows.
  click(view, QPoint(590, 290));  // below the rows
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], (std::pair<std::int32_t, std::string>{2, "b"}));
  EXPECT_EQ(clicks[1].first, 0);
  EXPECT_EQ(view.GetRow(), 2);
  // Highlight: the selected row is drawn in the highlight colour.
  view.SelectRow(0, false);
  view.SelectRow(1, true);
  // The viewport is grabbed, not the whole view, because cell_rect gives viewport coordinates.
  const QImage shot = view.viewport()->grab().toImage();
  const QRect first = view.cell_rect(1, "b");
  const QRect second = view.cell_rect(2, "b");
  // The sample points lie 3 pixels right of the cells, on the row's background and clear of the
  // box. Both have the same place within their row, so the colours differ by the selection.
  EXPECT_NE(shot.pixelColor(first.right() + 3, first.center().y()),
            shot.pixelColor(second.right() + 3, second.center().y()));
}

TEST_F(report_view_test, DropDownChildShowsDisplayValuesAndStoresDataValues) {
  // The file name must match dddw.name in the definition below, and the file must exist before
  // that is loaded.
  write_child("d_people",
              "report(name=d_people processing=1)\nquery(table=用户)\n"
              "result(name=编号 type=char(50) key=yes)\nresult(name=姓名 type=char(50))\n"
              "header(height=0)\ndetail(height=72)\nsummary(height=0)\nfooter(height=0)\n"
              "column(name=编号 band=detail x=9 y=0 width=200 height=72)\n"
              "column(name=姓名 band=detail x=229 y=0 width=400 height=72)\n");
  rt::report_view view;
  view.resize(600, 300);
  load(view,
       "report(name=pick processing=0)\n"
       "result(name=name type=char(50))\n"
       "header(height=0)\ndetail(height=272)\nsummary(height=0)\nfooter(height=0)\n"
       "column(name=name band=detail x=421 y=4 width=672 height=72 tabsequence=10 edit.style=dddw "
       "dddw.name=d_people dddw.displaycolumn=姓名 dddw.datacolumn=编号)\n");
  rt::report_control* child = view.child_report("name");
  ASSERT_NE(child, nullptr);
  // The child is filled by hand, with no query: 编号 is the stored code, 姓名 the text shown for it.
  for (auto [id, name] : {std::pair{"01", "张三"}, std::pair{"02", "李四"}}) {
    const auto r = child->InsertRow(0);
    child->SetItemText(r, "编号", id);
    child->SetItemText(r, "姓名", name);
  }
  view.InsertRow(0);
  ASSERT_TRUE(view.begin_edit(1, "name"));
  auto* combo = qobject_cast<QComboBox*>(view.editor());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1).toStdString(), "李四");
  combo->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it. The code "02" is then stored before the edit ends.
  emit combo->activated(1);
  EXPECT_EQ(view.GetItemString(1, "name"), "02");
  EXPECT_EQ(view.display_text(1, "name"), "李四");
  view.end_edit(true);
  EXPECT_EQ(view.shown_text(view.visible_lines()[0], "name"), "李四");

  // A value that the list does not hold stays as it is when the field is passed through.
  int changes = 0;
  view.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
    return ++changes, 0;
  };
  ASSERT_EQ(view.SetItemText(1, "name", "07"), 1);
  ASSERT_TRUE(view.begin_edit(1, "name"));
  // The list holds 01 and 02, so 07 selects nothing. Falling back to the first entry would store
  // "01" when the field is left.
  EXPECT_EQ(qobject_cast<QComboBox*>(view.editor())->currentIndex(), -1);
  EXPECT_TRUE(view.end_edit(true));
  EXPECT_EQ(view.GetItemString(1, "name"), "07");
  EXPECT_EQ(changes, 0);
}

TEST_F(report_view_test, FreeFormEditsFieldsInTabOrder) {
  rt::report_view view;
  view.resize(600, 400);
  // The columns are listed as c, a, d, b with tab orders 30, 10, 0 and 20, so neither the order in
  // the text nor the position on the form can pass for the tab order.
  load(view,
       "report(name=form processing=0)\n"
       "result(name=a type=char(10))\nresult(name=b type=char(10))\nresult(name=c type=char(10))\n"
       "result(name=d type=char(10))\n"
       "header(height=0)\ndetail(height=400)\nsummary(height=0)\nfooter(height=0)\n"
       "column(name=c band=detail x=9 y=8 width=300 height=72 tabsequence=30)\n"
       "column(name=a band=detail x=9 y=100 width=300 height=72 tabsequence=10)\n"
       "column(name=d band=detail x=9 y=200 width=300 height=72 tabsequence=0)\n"
       "column(name=b band=detail x=9 y=300 width=300 height=72 tabsequence=20 "
       "edit.style=password)\n");
  view.InsertRow(0);
  EXPECT_EQ(view.tab_columns(), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_TRUE(view.begin_edit(1, "a"));
  auto* edit = qobject_cast<QLineEdit*>(view.editor());
  ASSERT_NE(edit, nullptr);
  edit->setText("first");
  // setText emits textChanged but not textEdited, which stands for typing. Without this line the
  // edit would not count as the operator's.
  emit edit->textEdited("first");
  // Tab stores the text and opens the editor of the next column, so the editor has to be fetched
  // again after it.
  key(edit, Qt::Key_Tab);
  EXPECT_EQ(view.GetItemString(1, "a"), "first");
  EXPECT_EQ(view.edit_column(), "b");
  auto* pwd = qobject_cast<QLineEdit*>(view.editor());
  ASSERT_NE(pwd, nullptr);
  EXPECT_EQ(pwd->echoMode(), QLineEdit::Password);
  pwd->setText(" secret ");
  emit pwd->textEdited(" secret ");
  key(pwd, Qt::Key_Tab);
  EXPECT_EQ(view.GetItemString(1, "b"), " secret ");  // as typed
  EXPECT_EQ(view.edit_column(), "c");
  // The password shows a fixed mask: neither its text nor its length.
  EXPECT_EQ(view.shown_text(view.visible_lines()[0], "b"), "*********");
  // Tab order 0 cannot be edited.
  EXPECT_FALSE(view.begin_edit(1, "d"));
  // An edit that ends without a change raises no itemchanged.
  int changes = 0;
  view.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
    return ++changes, 0;
  };
  ASSERT_TRUE(view.begin_edit(1, "a"));
  key(view.editor(), Qt::Key_Return);
  EXPECT_EQ(changes, 0);
}

// Each case types something, leaves the cell with the old value and then calls AcceptText. Any
// text still held from the closed editor would be stored at that point.
TEST_F(report_view_test, AnEditLeftWithEscapeOrUnchangedLeavesNothingPending) {
  // What the cell shows is what a later AcceptText (a save, a sign-in) stores.
  const char* kOneColumn =
      "report(name=one processing=1)\n"
      "result(name=a type=char(10))\n"
      "header(height=0)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n"
      "column(name=a band=detail x=9 y=8 width=300 height=72 tabsequence=10)\n";
  const char* kTwoColumns =
      "report(name=two processing=1)\n"
      "result(name=a type=char(10))\nresult(name=b type=char(10))\n"
      "header(height=0)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n"
      "column(name=a band=detail x=9 y=8 width=300 height=72 tabsequence=10)\n"
      "column(name=b band=detail x=400 y=8 width=300 height=72 tabsequence=20)\n";
  struct Case {
    const char* why;
    const char* definition;
    int rows;
    const char* typed;
    int end_key;
  } cases[] = {
      {"escape, two columns", kTwoColumns, 1, "typed", Qt::Key_Escape},
      {"escape, one column, two rows", kOneColumn, 2, "typed", Qt::Key_Escape},
      {"typed back to the old text", kTwoColumns, 1, "old", Qt::Key_Return},
  };
  for (const auto& c : cases) {
    rt::report_view view;
    view.resize(800, 300);
    load(view, c.definition);
    for (int i = 0; i < c.rows; ++i) view.SetItemText(view.InsertRow(0), "a", "old");
    // Clears the modified marks that filling the rows has set; otherwise ModifiedCount at the end
    // would report the setup and not the edit.
    view.ResetUpdate();
    int changes = 0;
    view.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
      return ++changes, 0;
    };
    ASSERT_TRUE(view.begin_edit(1, "a")) << c.why;
    auto* edit = qobject_cast<QLineEdit*>(view.editor());
    ASSERT_NE(edit, nullptr);
    // Another text comes first so that the edit really differs for a moment. Otherwise the case
    // that ends on "old" would not test a return to the old text.
    edit->setText("x");
    emit edit->textEdited("x");
    edit->setText(c.typed);
    emit edit->textEdited(c.typed);
    key(edit, c.end_key);
    // The key may already have closed the editor; a further end_edit must not bring the dropped
    // text back.
    view.end_edit(true);
    EXPECT_EQ(view.AcceptText(), 1) << c.why;
    EXPECT_EQ(view.GetItemString(1, "a"), "old") << c.why;
    EXPECT_EQ(changes, 0) << c.why;
    EXPECT_EQ(view.ModifiedCount(), 0) << c.why;
    // Row 1 and column a must still be current: an edit that is given up or unchanged moves on
    // neither to the second column nor to the second row.
    EXPECT_EQ(view.GetRow(), 1) << c.why;
    EXPECT_EQ(view.GetColumnName(), "a") << c.why;
  }
}

TEST_F(report_view_test, GraphDrawsOnePointPerRow) {
  rt::report_view view;
  view.resize(800, 500);
  load(view,
       "report(name=chart processing=3)\n"
       "query(sql=\"select 1\")\n"
       "result(name=日期 type=date)\nresult(name=余额 type=decimal(2))\n"
       "header(height=0)\ndetail(height=0)\nsummary(height=0)\nfooter(height=0)\n"
       "graph(name=gr_1 x=0 y=0 width=3319 height=696 graphtype=12 category=日期 values=余额 "
       "title=每日余额走势图 category.label=日期 values.label=每日余额)\n");
  // The first two rows are equal in date and value on purpose: both must stay as points and not be
  // merged into one.
  for (auto [d, v] : {std::pair{"2026-01-05", "100.00"}, std::pair{"2026-01-05", "100.00"},
                      std::pair{"2026-01-06", "84.50"}}) {
    const auto r = view.InsertRow(0);
    view.SetItemText(r, "日期", d);
    view.SetItemText(r, "余额", v);
  }
  ASSERT_NE(view.graph(), nullptr);
  const auto& points = view.graph()->points();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].category, "2026-01-05");
  EXPECT_DOUBLE_EQ(points[1].value, 100.0);
  EXPECT_DOUBLE_EQ(points[2].value, 84.5);
  EXPECT_EQ(view.graph()->title().toStdString(), "每日余额走势图");
  // Rows of one date share one place on the category axis: every point lies on the axis.
  QChart* chart = view.graph()->chart();
  // value(0) gives null for an empty list and the cast gives null for another type, so the
  // assertions below catch both before the pointers are used.
  auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  auto* line = qobject_cast<QLineSeries*>(chart->series().value(0));
  ASSERT_NE(axis, nullptr);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(axis->categoriesLabels(), (QStringList{"2026-01-05", "2026-01-06"}));
  // The x value is the index of the date among the different dates, not the row number: 0, 0 and 1
  // for the three rows.
  EXPECT_EQ(line->points(), (QList<QPointF>{{0, 100.0}, {0, 100.0}, {1, 84.5}}));
  // The quotes hold together a title with a blank in it and are not part of the title. The graph
  // already built must take the new one.
  view.Modify("gr_1.title='2026-01 余额'");
  EXPECT_EQ(view.graph()->title().toStdString(), "2026-01 余额");
}

}  // namespace
