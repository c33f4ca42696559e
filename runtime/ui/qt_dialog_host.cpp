// Qt dialogs for the runtime's MessageBox, GetFileSaveName and response windows.
#include "runtime/ui/qt_dialog_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>
#include <vector>

#include "runtime/message/wait_sign.h"
#include "runtime/ui/name_only_icon_provider.h"
#include "runtime/ui/save_file_dialog.h"
#include "runtime/ui/window.h"

namespace rt {
namespace {

QMessageBox::Icon qt_icon(icon kind) {
  switch (kind) {
    case icon::information:
      return QMessageBox::Information;
    case icon::stopsign:
      return QMessageBox::Critical;
    case icon::exclamation:
      return QMessageBox::Warning;
    case icon::question:
      return QMessageBox::Question;
    case icon::none:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::Information;
}

std::vector<QMessageBox::StandardButton> qt_buttons(buttons set) {
  using B = QMessageBox;
  switch (set) {
    case buttons::ok:
      return {B::Ok};
    case buttons::ok_cancel:
      return {B::Ok, B::Cancel};
    case buttons::yes_no:
      return {B::Yes, B::No};
    case buttons::yes_no_cancel:
      return {B::Yes, B::No, B::Cancel};
    case buttons::retry_cancel:
      return {B::Retry, B::Cancel};
    case buttons::abort_retry_ignore:
      return {B::Abort, B::Retry, B::Ignore};
  }
  return {B::Ok};
}

}  // namespace

int qt_dialog_host::message_box(const message_request& request) {
  // The person is asked: no wait cursor over the box.
  const wait_pause asked;
  // On the heap and watched: the window it stands over may be destroyed while it is up (a
  // window closed just before deletes itself in the box's event loop), taking the box along.
  const QPointer<QMessageBox> box = new QMessageBox(
      qt_icon(request.kind), QString::fromStdString(request.title),
      QString::fromStdString(request.text), QMessageBox::NoButton, QApplication::activeWindow());
  const auto set = qt_buttons(request.set);
  for (auto b : set) box->addButton(b);
  const auto index = static_cast<std::size_t>(request.default_button - 1);
  if (index < set.size()) box->setDefaultButton(set[index]);
  // A short message makes a narrow box, whose title the window manager would cut to "…".
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(title_width(box->windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  const auto pressed = static_cast<QMessageBox::StandardButton>(box->exec());
  delete box.data();
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (set[i] == pressed) return static_cast<int>(i) + 1;
  }
  // Closed by Escape or the close box: the last button (No, Cancel) when there is one.
  return static_cast<int>(set.size());
}

int qt_dialog_host::title_width(const QString& title) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  // The icon and three buttons (minimise, maximise, close) a title bar may hold, and margins.
  return QFontMetrics(bold).horizontalAdvance(title) + 4 * bar + 2 * bar;
}

QString qt_dialog_host::qt_filter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(',');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString pattern = parts[i + 1].trimmed().replace(';', ' ');
    out << (description.contains('(') ? description : description + " (" + pattern + ")");
  }
  return out.join(";;");
}

save_answer qt_dialog_host::file_save_name(const save_request& request) {
  const wait_pause asked;
  // Outlives the dialog, whose folder reader asks it from its own thread.
  name_only_icon_provider icons;
  save_file_dialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                          QString::fromStdString(request.folder), qt_filter(request.filter),
                          QString::fromStdString(request.extension),
                          (request.flags & kConfirmOverwrite) != 0, &icons);
  if (!request.file.empty()) dialog.selectFile(QString::fromStdString(request.file));
  if (dialog.exec() != QDialog::Accepted || dialog.chosen_path().isEmpty()) return {0, {}, {}};
  save_answer answer;
  answer.result = 1;
  answer.path = dialog.chosen_path().toStdString();
  answer.file = QFileInfo(dialog.chosen_path()).fileName().toStdString();
  return answer;
}

void qt_dialog_host::run_response(window& w) {
  const wait_pause asked;
  w.setWindowModality(Qt::ApplicationModal);
  w.show();
  if (!w.is_open()) return;
  QEventLoop loop;
  QObject::connect(&w, &window::closed, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace rt
