// Qt dialogs for the runtime's MessageBox, GetFileSaveName and response windows.
#include "runtime/ui/qt_dialog_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <vector>

#include "runtime/message/wait_sign.h"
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
  QMessageBox box(qt_icon(request.kind), QString::fromStdString(request.title),
                  QString::fromStdString(request.text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  const auto set = qt_buttons(request.set);
  for (auto b : set) box.addButton(b);
  const auto index = static_cast<std::size_t>(request.default_button - 1);
  if (index < set.size()) box.setDefaultButton(set[index]);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (set[i] == pressed) return static_cast<int>(i) + 1;
  }
  // Closed by Escape or the close box: the last button (No, Cancel) when there is one.
  return static_cast<int>(set.size());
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

std::string qt_dialog_host::with_extension(const std::string& path, const std::string& extension) {
  if (extension.empty() || path.empty()) return path;
  if (!QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) return path;
  return path + "." + extension;
}

save_answer qt_dialog_host::file_save_name(const save_request& request) {
  const wait_pause asked;
  QString start = QString::fromStdString(request.folder);
  if (!request.file.empty()) {
    start = start.isEmpty() ? QString::fromStdString(request.file)
                            : start + "/" + QString::fromStdString(request.file);
  }
  const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                                      QString::fromStdString(request.title), start,
                                                      qt_filter(request.filter));
  if (chosen.isEmpty()) return {0, {}, {}};
  save_answer answer;
  answer.result = 1;
  answer.path =
      with_extension(QFileInfo(chosen).absoluteFilePath().toStdString(), request.extension);
  answer.file = QFileInfo(QString::fromStdString(answer.path)).fileName().toStdString();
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
