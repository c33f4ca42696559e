// Qt's own texts in Chinese once its translations are loaded: the buttons of every
// message box form the program uses, read off the real boxes while they show, and the
// save dialog's buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/ui/application.h"
#include "runtime/ui/qt_dialog_host.h"
#include "runtime/ui/qt_translations.h"

namespace {

// A button's text without its shortcut mark: "是(&Y)" -> "是", "&Save" -> "Save".
std::string bare(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  text.remove('&');
  return text.trimmed().toStdString();
}

// Reads the buttons of the modal dialog that shows next, then closes it with `close`.
void read_next_dialog(std::vector<std::string>& texts, const std::function<void(QWidget*)>& close) {
  QTimer::singleShot(0, [&texts, close] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    for (auto* box : modal->findChildren<QDialogButtonBox*>()) {
      for (QAbstractButton* b : box->buttons()) {
        if (b->isVisible()) texts.push_back(bare(b->text()));
      }
    }
    close(modal);
  });
}

TEST(qt_translations, MessageBoxButtonsAndTheSaveDialogAreChinese) {
  rt::ensure_application();
  ASSERT_EQ(rt::load_qt_translations(), 1);
  EXPECT_EQ(rt::load_qt_translations(), 1);  // once only

  struct Case {
    rt::buttons set;
    std::vector<std::string> texts;
  } cases[] = {
      {rt::buttons::ok, {"确定"}},
      {rt::buttons::ok_cancel, {"确定", "取消"}},
      {rt::buttons::yes_no, {"是", "否"}},
      {rt::buttons::yes_no_cancel, {"是", "否", "取消"}},
  };
  rt::qt_dialog_host host;
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    read_next_dialog(texts, [](QWidget* box) { static_cast<QMessageBox*>(box)->reject(); });
    rt::message_request request;
    request.title = "提示";
    request.text = "text";
    request.set = c.set;
    host.message_box(request);
    std::sort(texts.begin(), texts.end());
    auto expected = c.texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected) << static_cast<int>(c.set);
  }

  std::vector<std::string> texts;
  read_next_dialog(texts, [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  rt::save_request request;
  request.title = "另存为";
  request.filter = "电子表格 (*.XLS),*.XLS";
  request.extension = "xls";
  EXPECT_EQ(host.file_save_name(request).result, 0);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"保存", "取消"}));
}

TEST(qt_dialog_host, AShortMessageBoxIsWideEnoughForItsTitle) {
  rt::ensure_application();
  rt::qt_dialog_host host;
  for (const char* text : {"保存成功", "删除成功", "ok"}) {
    int width = 0;
    int room = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      width = box->width();
      // The title and a window manager's title bar buttons (four) beside it.
      room = box->fontMetrics().horizontalAdvance(box->windowTitle()) +
             4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
      box->accept();
    });
    rt::message_request request;
    request.title = "提示";
    request.text = text;
    host.message_box(request);
    ASSERT_GT(room, 0) << text;
    EXPECT_GE(width, room) << text;
    EXPECT_GE(width, rt::qt_dialog_host::title_width(QString::fromUtf8("提示"))) << text;
  }
}

}  // namespace
