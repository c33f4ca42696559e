// The Qt progress dialog of the export, offscreen: its look, the work posted after it is
// shown, Cancel handled during a yield, and only Cancel closing it.
#include "export/progress/qt/export_progress_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "runtime/ui/application.h"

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

TEST(export_progress_dialog, WorkRunsInTheModalLoopAndCancelArrivesDuringAYield) {
  rt::ensure_application();
  export_qt::export_progress_dialog face;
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

}  // namespace
