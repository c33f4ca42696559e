// A picture of the frame after sign-in with a journal-like grid sheet, for looking at
// what the operator sees. Saved only when CASHBOOK_SCREENSHOT names a PNG file; under
// xvfb-run with QT_QPA_PLATFORM=xcb it is a capture of the whole X screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>

#include "app/w_mdi.h"
#include "runtime/ui/application.h"
#include "runtime/ui/report_view.h"

namespace {

class journal_like : public rt::window {
 public:
  journal_like() : rt::window(rt::window_type::main), dw_1(new rt::report_view(this)) {
    setObjectName("journal_like");
    setWindowTitle(QString::fromUtf8("现金日记账"));
    set_design_size(3300, 1400);
    place(dw_1, 0, 0, 3300, 1400);
    dw_1->set_dataobject("dw_xjrjzxg");
    struct row {
      const char *date, *text, *debit, *credit;
    } rows[] = {{"2026-03-02", "提取备用金", "5000.00", "0.00"},
                {"2026-03-02", "支付办公用品费", "0.00", "326.50"},
                {"2026-03-03", "收到零星货款", "1280.00", "0.00"},
                {"2026-03-03", "报销差旅费", "0.00", "1460.00"},
                {"2026-03-03", "支付快递费", "0.00", "58.00"},
                {"2026-03-04", "收回职工借款", "800.00", "0.00"}};
    for (const auto& r : rows) {
      const auto n = dw_1->InsertRow(0);
      dw_1->SetItemText(n, "日期", r.date);
      dw_1->SetItemText(n, "摘要", r.text);
      dw_1->SetItemText(n, "借方金额", r.debit);
      dw_1->SetItemText(n, "贷方金额", r.credit);
    }
  }
  rt::report_view* dw_1;
};

TEST(Screenshot, FrameWithJournalGrid) {
  const char* target = std::getenv("CASHBOOK_SCREENSHOT");
  if (!target || !*target) GTEST_SKIP() << "CASHBOOK_SCREENSHOT not set";
  rt::ensure_application();
  QTemporaryDir dir;
  QImage picture(800, 500, QImage::Format_RGB888);
  picture.fill(QColor(200, 220, 235));
  ASSERT_TRUE(picture.save(dir.filePath("background.bmp"), "BMP"));

  auto* frame = new app::w_mdi;
  rt::Open(frame);
  frame->setpicture(dir.filePath("background.bmp").toStdString(), true);
  frame->OpenSheet(new journal_like);
  frame->mdi_1()->activeSubWindow()->move(40, 40);
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(25);
  }
  frame->menu_bar()->actions()[1]->menu()->popup(
      frame->menu_bar()->mapToGlobal(frame->menu_bar()->actionGeometry(frame->menu_bar()->actions()[1]).bottomLeft()));
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(25);
  }
  QPixmap shot = QGuiApplication::platformName() == "xcb"
                     ? QGuiApplication::primaryScreen()->grabWindow(0)
                     : frame->grab();
  ASSERT_TRUE(shot.save(QString::fromUtf8(target), "PNG"));
  rt::application::instance().reset_for_test();
}

}  // namespace
