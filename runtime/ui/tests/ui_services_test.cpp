// Message boxes, the message sink, the save dialog, response windows and the
// application's Restart and HALT, answered through the scripted dialog host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMdiSubWindow>

#include "runtime/message/message_sink.h"
#include "runtime/ui/application.h"
#include "runtime/ui/file_save_name.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/mdi_frame.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/message_object.h"
#include "runtime/ui/qt_dialog_host.h"
#include "runtime/ui/save_file_dialog.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/sheet_registry.h"
#include "runtime/ui/window.h"

namespace {

// Puts a scripted dialog host in the user's place: a test queues answers, calls the runtime, then
// checks the returned value and the requests the host recorded. The window tests go further and
// check the open list that the application object keeps, which decides when the program has ended.
// That object is shared by the whole process, so each test hands it back reset. Windows that
// delete themselves on close do so through a queued event, and it has to be sent by hand where no
// event loop runs.
class application_test : public ::testing::Test {
 protected:
  void SetUp() override { rt::ensure_application(); }
  void TearDown() override {
    rt::application::instance().reset_for_test();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(application_test, MessageBoxFormsReturnPressedButton) {
  rt::scripted_dialogs dialogs;
  // Answers are taken from the front: the first box gets 2, the second gets 1, and the third finds
  // the queue empty.
  dialogs.box_answers = {2, 1};
  EXPECT_EQ(
      rt::MessageBox("提示", "您确定要保存当前信息吗?", rt::icon::question, rt::buttons::yes_no, 2),
      2);
  EXPECT_EQ(rt::MessageBox("提示", "保存成功"), 1);
  // No answer queued: the box's default button.
  EXPECT_EQ(
      rt::MessageBox("提示", "您确定要删除所选记录?", rt::icon::question, rt::buttons::yes_no, 2),
      2);
  ASSERT_EQ(dialogs.boxes.size(), 3u);
  EXPECT_EQ(dialogs.boxes[1].title, "提示");
  EXPECT_EQ(dialogs.boxes[1].set, rt::buttons::ok);
  EXPECT_EQ(dialogs.boxes[0].default_button, 2);
}

TEST_F(application_test, LibraryMessagesReachTheDialogHost) {
  // Swaps in an empty sink and keeps the old one, so the message below can reach the host only
  // through the sink installed next. The old sink goes back at the end for later tests.
  auto before = rt::set_message_sink({});
  rt::install_message_sink();
  rt::scripted_dialogs dialogs;
  rt::show_message("Error", "Report is empty", rt::icon::stopsign);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].title, "Error");
  EXPECT_EQ(dialogs.boxes[0].text, "Report is empty");
  EXPECT_EQ(dialogs.boxes[0].kind, rt::icon::stopsign);
  rt::set_message_sink(std::move(before));
}

TEST_F(application_test, SaveDialogChosenAndCancelled) {
  rt::scripted_dialogs dialogs;
  // One answer serves two calls. The second finds the queue empty, which the host treats as a
  // cancel, hence the 0.
  dialogs.save_answers.push_back({1, "/tmp/out/a.xls", "a.xls"});
  std::string path, file;
  EXPECT_EQ(rt::GetFileSaveName("导出", path, file, "xls", "电子表格 (*.XLS),*.XLS"), 1);
  EXPECT_EQ(path, "/tmp/out/a.xls");
  EXPECT_EQ(file, "a.xls");
  EXPECT_EQ(rt::GetFileSaveName("导出", path, file, "xls", "电子表格 (*.XLS),*.XLS"), 0);
  EXPECT_EQ(path, "/tmp/out/a.xls");  // untouched on cancel
  // The cancelled request is recorded too.
  ASSERT_EQ(dialogs.save_requests.size(), 2u);
  EXPECT_EQ(dialogs.save_requests[0].extension, "xls");
}

TEST_F(application_test, QtFilterAndExtension) {
  // The input alternates description and pattern, separated by commas; Qt wants "description
  // (pattern)" joined by ";;". A description that already shows its pattern, as in the first case,
  // does not get it twice.
  struct Case {
    const char* filter;
    const char* qt;
  } cases[] = {
      {"电子表格 (*.XLS),*.XLS", "电子表格 (*.XLS)"},
      {"Workbook,*.xls,All,*.*", "Workbook (*.xls);;All (*.*)"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::qt_dialog_host::qt_filter(c.filter).toStdString(), c.qt) << c.filter;
  }
  EXPECT_EQ(rt::save_file_dialog::with_extension("/a/b", "xls"), "/a/b.xls");
  EXPECT_EQ(rt::save_file_dialog::with_extension("/a/b.xls", "xls"), "/a/b.xls");
  // The dot in the directory a.d is not an extension of the file b, so ".xls" is still added.
  EXPECT_EQ(rt::save_file_dialog::with_extension("/a.d/b", "xls"), "/a.d/b.xls");
}

TEST_F(application_test, LayoutUnits) {
  // 147 / 672 is 7/32 of a pixel for each horizontal unit, and the conversion back gives 672
  // again.
  EXPECT_EQ(rt::layout_units::x_px(672), 147);
  EXPECT_EQ(rt::layout_units::x_px(0), 0);
  EXPECT_EQ(rt::layout_units::x_units(147), 672);
  // 64 vertical units are one line of the application's font, so they follow that font.
  const QFont saved = QApplication::font();
  for (int pixels : {12, 20, 31}) {
    QFont font = saved;
    font.setPixelSize(pixels);
    QApplication::setFont(font);
    const int line = QFontMetrics(font).height();
    EXPECT_GE(line, pixels) << pixels;
    EXPECT_EQ(rt::layout_units::y_px(64), line) << pixels;
    EXPECT_EQ(rt::layout_units::y_px(640), 10 * line) << pixels;
    // Half a line rounds up: a line of 15 pixels gives 8, one of 14 gives 7.
    EXPECT_EQ(rt::layout_units::y_px(32), (line + 1) / 2) << pixels;
    EXPECT_EQ(rt::layout_units::y_units(line * 3), 192) << pixels;
  }
  // The font belongs to the whole application, so later tests would measure with the 31 pixel one
  // if it stayed.
  QApplication::setFont(saved);
}

// A response window is not deleted on close, so one on the stack can be opened twice and count
// both.
class echo_response : public rt::window {
 public:
  echo_response() : rt::window(rt::window_type::response) {}
  void open_event() override { ++opened; }
  int opened = 0;
};

// Created with new because a main window deletes itself on close. The object name equals the key
// the sheet is registered under below.
class counting_sheet : public rt::window {
 public:
  counting_sheet() : rt::window(rt::window_type::main) { setObjectName("w_counting"); }
  void activate_event() override { ++activations; }
  int activations = 0;
};

TEST_F(application_test, ResponseWindowReturnsThroughMessageAndActivatesOpenerSheet) {
  rt::scripted_dialogs dialogs;
  auto* frame = new rt::mdi_frame;
  rt::Open(frame);
  auto* sheet = new counting_sheet;
  frame->OpenSheet(sheet);
  // Opening the sheet may already have activated it, so the test compares with this count instead
  // of with zero.
  const int before = sheet->activations;

  echo_response dlg;
  // Runs while the response window is up, in place of the user. The queue holds one handler, so
  // the second Open finds none.
  dialogs.response_handlers.push_back([](rt::window& w) { w.CloseWithReturn(std::string("ok")); });
  rt::Open(dlg, sheet);
  EXPECT_EQ(dlg.opened, 1);
  EXPECT_FALSE(dlg.is_open());
  // Must stop the test when empty, since any_cast would then throw.
  ASSERT_TRUE(rt::Message().ObjectParm.has_value());
  EXPECT_EQ(std::any_cast<std::string>(rt::Message().ObjectParm), "ok");
  EXPECT_EQ(sheet->activations, before + 1);

  // Closed without a value (no handler: the host closes it): ObjectParm holds nothing.
  rt::Open(dlg, sheet);
  // The "ok" of the first run is gone because Open clears ObjectParm before the window's open
  // event.
  EXPECT_FALSE(rt::Message().ObjectParm.has_value());
  EXPECT_EQ(dialogs.responses_run, 2);
}

TEST_F(application_test, OpenSheetTwiceBringsTheOpenSheetForward) {
  rt::sheet_registry::instance().add("w_counting", [] { return new counting_sheet; });
  auto* frame = new rt::mdi_frame;
  rt::Open(frame);
  rt::window* first = frame->OpenSheet("w_counting");
  ASSERT_NE(first, nullptr);
  auto* other = new counting_sheet;
  // Renamed so that the lookup by "w_counting" can match only the first sheet.
  other->setObjectName("w_other");
  frame->OpenSheet(other);
  EXPECT_EQ(frame->mdi_1()->activeSubWindow()->widget(), other);
  EXPECT_EQ(frame->OpenSheet("w_counting"), first);
  EXPECT_EQ(frame->mdi_1()->subWindowList().size(), 2);
  EXPECT_EQ(frame->mdi_1()->activeSubWindow()->widget(), first);
  EXPECT_EQ(frame->OpenSheet("w_not_there"), nullptr);
  // A closed sheet opens anew.
  first->Close();
  // The close only queued the deletion. Once it has run, first dangles, and the count below is
  // made of other and again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  rt::window* again = frame->OpenSheet("w_counting");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(frame->mdi_1()->subWindowList().size(), 2);
}

TEST_F(application_test, RestartClosesEveryWindowAndRunsOpenAgain) {
  auto& app = rt::application::instance();
  int opens = 0;
  app.set_open_event([&] {
    ++opens;
    auto* frame = new rt::mdi_frame;
    rt::Open(frame);
    frame->OpenSheet(new counting_sheet);
  });
  // With nothing open yet, Restart just runs the open event, so it serves as the first start.
  app.Restart();
  EXPECT_EQ(opens, 1);
  // A QPointer turns null when its window is destroyed, which shows that Restart closed the old
  // window and did not merely hide it.
  QPointer<rt::window> first = app.open_windows().front();
  app.Restart();
  EXPECT_EQ(opens, 2);
  // Restart passes through a moment with no window open, and that must not count as the end of the
  // program.
  EXPECT_FALSE(app.ended());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(app.open_windows().size(), 2u);  // the new frame and its sheet
  app.HALT();
  EXPECT_TRUE(app.ended());
  EXPECT_TRUE(app.open_windows().empty());
  // The event refers to the local opens, so it is removed before that variable goes out of scope.
  app.set_open_event({});
}

// Close reaches closeEvent directly, so ended() is already true on the next line, before the
// window itself is deleted.
TEST_F(application_test, ProgramEndsWhenLastWindowCloses) {
  auto& app = rt::application::instance();
  auto* w = new rt::window(rt::window_type::main);
  rt::Open(w);
  EXPECT_FALSE(app.ended());
  w->Close();
  EXPECT_TRUE(app.ended());
}

TEST_F(application_test, StartUpThatOpensNoWindowEndsTheProgram) {
  // A failed start-up (no database) shows its message and opens no window: run() must
  // return at once instead of waiting in an event loop with nothing on screen.
  auto& app = rt::application::instance();
  int opens = 0;
  app.set_open_event([&] { ++opens; });
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(app.ended());
  app.set_open_event({});
}

}  // namespace
