// A save on a database another program holds keeps the window painted while it waits, takes
// no input meanwhile (a click made during the wait is handled once it has ended), and is
// refused within the bound as before.
#include "runtime/ui/wait_repaint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "runtime/message/wait_sign.h"
#include "runtime/ui/application.h"
#include "test_support/sqlite_connection.h"
#include "test_support/temp_database.h"

namespace {

using test_support::clock_type;
using test_support::seconds_since;

// A face that counts its paints.
class counted_face : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// A left click on `button` as the window system queues it: handled when events are next.
void queue_click(QWidget* button) {
  const QPointF at(button->width() / 2.0, button->height() / 2.0);
  const QPointF global = button->mapToGlobal(at);
  QCoreApplication::postEvent(
      button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier));
  QCoreApplication::postEvent(
      button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier));
}

TEST(wait_repaint, ASaveWaitingForAHeldDatabaseKeepsTheWindowPaintedAndTakesNoInput) {
  rt::ensure_application();
  test_support::temp_database db;
  ASSERT_EQ(db.open("wlbj_wait_repaint"), "");

  QWidget window;
  auto* face = new counted_face;
  face->setMinimumSize(200, 100);
  auto* save = new QPushButton("保存");
  auto* other = new QPushButton("查询");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(face);
  layout->addWidget(save);
  layout->addWidget(other);
  int other_clicks = 0;
  QObject::connect(other, &QPushButton::clicked, [&] { ++other_clicks; });

  // The program's repaint, and a click on the other button that the person makes during the
  // wait.
  rt::install_wait_repaint();
  const std::function<void()> repaint = rt::set_wait_tick({});
  int ticks = 0;
  rt::set_wait_tick([&] {
    if (ticks++ == 0) queue_click(other);
    repaint();
  });

  int result = 0, painted = 0, clicked_during = 0;
  double waited = 0;
  QObject::connect(save, &QPushButton::clicked, [&] {
    const int before = face->paints;
    const auto start = clock_type::now();
    result = db.tr.execute("insert into 结算方式 values ('网银')", {});
    waited = seconds_since(start);
    painted = face->paints - before;
    clicked_during = other_clicks;
  });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  test_support::sqlite_connection holder;
  ASSERT_TRUE(holder.open(db.file()));
  ASSERT_EQ(holder.exec("begin exclusive"), SQLITE_OK);
  QTest::mouseClick(save, Qt::LeftButton);
  rt::set_wait_tick({});

  EXPECT_EQ(result, -1);
  EXPECT_EQ(rt::failure_reason(db.tr), rt::kDatabaseBusyText) << db.tr.SQLErrText;
  EXPECT_GE(waited, test_support::kBusyWaitSeconds - 0.5);
  EXPECT_LE(waited, test_support::kBusyWaitSeconds + 0.5);
  EXPECT_GE(ticks, 6);
  EXPECT_GE(painted, ticks) << "every tick of the wait paints the window";
  EXPECT_EQ(clicked_during, 0) << "no input is taken during the wait";
  QTRY_COMPARE(other_clicks, 1);  // the click made during the wait, once it has ended
  ASSERT_EQ(db.tr.rollback(), 0);
}

}  // namespace
