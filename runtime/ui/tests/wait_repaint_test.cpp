// A save on a database another program holds keeps the window painted while it waits (a
// paint the window asks for is made during the wait, not after it), and is refused within the
// bound as before.
#include "runtime/ui/wait_repaint.h"

#include <gtest/gtest.h>

#include <QApplication>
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

TEST(wait_repaint, ASaveWaitingForAHeldDatabaseKeepsTheWindowPainted) {
  rt::ensure_application();
  test_support::temp_database db;
  ASSERT_EQ(db.open("wlbj_wait_repaint"), "");

  QWidget window;
  auto* face = new counted_face;
  face->setMinimumSize(200, 100);
  auto* save = new QPushButton("保存");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(face);
  layout->addWidget(save);

  // The program's repaint; the face asks to be painted again at every tick, as a window
  // uncovered during the wait does.
  rt::install_wait_repaint();
  const std::function<void()> repaint = rt::set_wait_tick({});
  int ticks = 0;
  rt::set_wait_tick([&] {
    ++ticks;
    face->update();
    repaint();
  });

  int result = 0, painted = 0;
  double waited = 0;
  QObject::connect(save, &QPushButton::clicked, [&] {
    const int before = face->paints;
    const auto start = clock_type::now();
    result = db.tr.execute("insert into 结算方式 values ('网银')", {});
    waited = seconds_since(start);
    painted = face->paints - before;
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
  ASSERT_EQ(db.tr.rollback(), 0);
}

}  // namespace
