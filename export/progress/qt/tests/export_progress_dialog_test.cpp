// The Qt progress dialog of the export, offscreen: its look, the work posted after it is
// shown, Cancel handled during a yield, only Cancel closing it, the event loop run by time
// rather than by yield, and 取消 clicked during a long export stopping it with the old file
// kept.
#include "export/progress/qt/export_progress_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "export/n_dwr_service_parm.h"
#include "export/test_support/reportcontrol_fake.h"
#include "export/test_support/text_grid_report.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/message/wait_sign.h"
#include "runtime/ui/application.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"

namespace {

TEST(export_progress_dialog, LooksLikeTheWindowDefinition) {
  rt::ensure_application();
  export_qt::export_progress_dialog face;
  face.set_title("数据正在导出中...");
  QDialog* dialog = face.widget();
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("数据正在导出中..."));
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(face.cancel_button()->text(), QString::fromUtf8("取消"));
  EXPECT_TRUE(face.cancel_button()->isDefault());
  EXPECT_TRUE(face.remain_label()->text().isEmpty());
  face.bar()->set_range(1, 100);
  face.bar()->set_pos(42);
  EXPECT_EQ(face.progress_bar()->minimum(), 1);
  EXPECT_EQ(face.progress_bar()->value(), 42);
  face.set_remain_text("45 Seconds Remaining");
  EXPECT_EQ(face.remain_label()->text(), QString("45 Seconds Remaining"));
  EXPECT_TRUE(face.screen_size().has_value());
}

// A clock that moves on by the yield interval at every reading: every yield is due.
export_qt::export_progress_dialog::clock_fn always_due() {
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  return [now] { return *now += export_qt::export_progress_dialog::kYieldInterval; };
}

TEST(export_progress_dialog, WorkRunsInTheModalLoopAndCancelArrivesDuringAYield) {
  rt::ensure_application();
  export_qt::export_progress_dialog face(always_due());
  std::vector<std::string> events;
  face.on_cancel = [&] {
    events.push_back("cancel");
    face.close();
  };
  face.open_modal([&] {
    events.push_back(face.widget()->isVisible() ? "open, shown" : "open, hidden");
    face.post([&] {
      events.push_back("work");
      // Escape does not close the window.
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(face.widget(), &escape);
      face.yield();
      events.push_back(face.widget()->isVisible() ? "still shown" : "closed");
      QMetaObject::invokeMethod(face.cancel_button(), "click", Qt::QueuedConnection);
      for (int i = 0; i < 3 && events.back() != "cancel"; ++i) face.yield();
      events.push_back("work ends");
    });
  });
  EXPECT_EQ(events, (std::vector<std::string>{"open, shown", "work", "still shown", "cancel",
                                              "work ends"}));
  EXPECT_FALSE(face.widget()->isVisible());
}

TEST(export_progress_dialog, NormalEndClosesFromTheWork) {
  rt::ensure_application();
  export_qt::export_progress_dialog face;
  bool worked = false;
  face.open_modal([&] {
    face.post([&] {
      worked = true;
      face.close();
    });
  });
  EXPECT_TRUE(worked);
  EXPECT_FALSE(face.widget()->isVisible());
}

TEST(export_progress_dialog, TheWaitCursorGoesWhileTheWindowShowsAndComesBackAfter) {
  rt::ensure_application();
  std::string changes;
  rt::wait_sign before = rt::set_wait_sign({[&] { changes += '+'; }, [&] { changes += '-'; }});
  {
    const rt::wait_scope exporting;  // the save dialog's choice until the window shows
    export_qt::export_progress_dialog face;
    bool shown_while_open = true;
    face.open_modal([&] {
      shown_while_open = rt::wait_sign_shown();
      face.close();
    });
    EXPECT_FALSE(shown_while_open);
    EXPECT_TRUE(rt::wait_sign_shown()) << "the work after the window is a wait again";
  }
  EXPECT_EQ(changes, "+-+-");
  rt::set_wait_sign(std::move(before));
}

// A yield runs the event loop only once the interval has passed since the window opened or
// since the last pass: a queued event (a click) waits for the first yield that is due.
TEST(export_progress_dialog, YieldRunsTheEventLoopOnlyOnceTheIntervalHasPassed) {
  rt::ensure_application();
  using namespace std::chrono_literals;
  std::chrono::steady_clock::time_point now{};
  export_qt::export_progress_dialog face([&now] { return now; });
  std::vector<std::string> seen;
  int runs = 0;
  const auto queue_event = [&] { QTimer::singleShot(0, face.widget(), [&runs] { ++runs; }); };
  const auto yield_at = [&](std::chrono::milliseconds since_open) {
    now = std::chrono::steady_clock::time_point{} + since_open;
    face.yield();
    seen.push_back(std::to_string(since_open.count()) + " ms: " + std::to_string(runs));
  };
  face.open_modal([&] {
    face.post([&] {
      queue_event();
      yield_at(0ms);
      yield_at(39ms);
      yield_at(40ms);  // due: the event runs
      queue_event();
      yield_at(41ms);
      yield_at(79ms);
      yield_at(80ms);  // due again, 40 ms after the last pass
      face.close();
    });
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"0 ms: 0", "39 ms: 0", "40 ms: 1", "41 ms: 1",
                                            "79 ms: 1", "80 ms: 2"}));
}

// Counts the paint events a widget receives.
class paint_counter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The bar takes every reported value at once but is painted when the event loop runs, not
// at every report: painting at each report would cost the export more than the yields save.
TEST(export_progress_dialog, TheBarIsPaintedWhenTheEventLoopRunsNotAtEveryReport) {
  rt::ensure_application();
  std::chrono::steady_clock::time_point now{};
  export_qt::export_progress_dialog face([&now] { return now; });
  paint_counter counter;
  int paints_while_reporting = -1;
  int value_at_once = -1;
  face.open_modal([&] {
    face.post([&] {
      face.bar()->set_range(1, 100);
      now += export_qt::export_progress_dialog::kYieldInterval;
      face.yield();  // the window as it first shows
      face.progress_bar()->installEventFilter(&counter);
      for (int value = 2; value <= 60; ++value) face.bar()->set_pos(value);
      value_at_once = face.progress_bar()->value();
      paints_while_reporting = counter.paints;
      now += export_qt::export_progress_dialog::kYieldInterval;
      face.yield();
      face.close();
    });
  });
  EXPECT_EQ(value_at_once, 60);
  EXPECT_EQ(paints_while_reporting, 0);
  EXPECT_GE(counter.paints, 1) << "painted at the next pass of the event loop";
}

// 取消 clicked while a long export runs under the real dialog: the click is queued as the
// bar passes 10% and arrives at the next yield that runs the event loop; the export stops
// there, within the yield interval, no temporary file is left and the file that stood at the
// target keeps its bytes. The dialog's clock moves on 1 ms at every reading, one reading a
// written field, so the event loop runs every 40 fields whatever the machine's speed.
TEST(export_progress_dialog, CancelDuringALongExportStopsItAndKeepsTheOldFile) {
  rt::ensure_application();
  const test_support::temp_folder folder("export_progress_cancel");
  const std::filesystem::path target = folder.path() / "out.xls";
  std::ofstream(target) << "the file that was there";
  reportcontrol_fake report;  // two fields a row; 1% of the bar is 100 fields
  fill_text_grid(report, 5000,
                 {{"cell", "detail", "a line of the detail band"}, {"note", "detail", "a note"}});

  std::vector<int> bar;  // every position the bar showed
  int clicked_at = -1;
  const export_progress::face_factory previous =
      export_progress::set_face_factory([&]() -> std::unique_ptr<export_progress::face> {
        auto now = std::make_shared<std::chrono::steady_clock::time_point>();
        auto face = std::make_unique<export_qt::export_progress_dialog>(
            [now] { return *now += std::chrono::milliseconds(1); });
        export_qt::export_progress_dialog* dialog = face.get();
        QObject::connect(dialog->progress_bar(), &QProgressBar::valueChanged, [&, dialog](int v) {
          bar.push_back(v);
          if (clicked_at >= 0 || v < 10) return;
          clicked_at = v;
          // A person's click, delivered when the event loop next runs.
          QTimer::singleShot(0, dialog->cancel_button(), [dialog] {
            QTest::mouseClick(dialog->cancel_button(), Qt::LeftButton);
          });
        });
        return face;
      });
  rt::message_recorder messages;
  n_dwr_service_parm parm;  // the progress window is shown by default
  const std::int16_t result = uf_save_dw_as_xls_parm(&report, target.string(), &parm);
  export_progress::set_face_factory(previous);

  EXPECT_EQ(result, -1);
  ASSERT_GE(clicked_at, 10);
  EXPECT_LE(bar.back(), clicked_at + 1) << "the export stopped within 40 fields of the click";
  EXPECT_TRUE(messages.messages().empty()) << "a cancel is no error";
  EXPECT_TRUE(reader_check::read_file(target) == "the file that was there");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"out.xls"});
}

}  // namespace
