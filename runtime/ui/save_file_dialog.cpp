// The save dialog taking names as typed; see save_file_dialog.h.
#include "runtime/ui/save_file_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace rt {

save_file_dialog::save_file_dialog(QWidget* parent, const QString& title, const QString& folder,
                                   const QString& filter, const QString& extension,
                                   bool confirm_overwrite, QAbstractFileIconProvider* icons)
    : QFileDialog(parent, title, folder, filter),
      extension_(extension),
      confirm_overwrite_(confirm_overwrite) {
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setIconProvider(icons);
  keep_button_for_quoted_names();
}

QLineEdit* save_file_dialog::name_edit() const {
  return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void save_file_dialog::keep_button_for_quoted_names() {
  QLineEdit* edit = name_edit();
  auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (!edit || !box) return;
  // Connected after the dialog's own update, so this one has the last word.
  connect(edit, &QLineEdit::textChanged, this, [box](const QString& text) {
    if (!text.contains('"')) return;
    if (QPushButton* save = box->button(QDialogButtonBox::Save)) save->setEnabled(true);
  });
}

QString save_file_dialog::full_path(const QString& folder, const QString& typed) {
  QString name = typed;
  if (name == QStringLiteral("~") || name.startsWith(QStringLiteral("~/")))
    name = QDir::homePath() + name.mid(1);
  return QDir::cleanPath(QDir(folder).absoluteFilePath(name));
}

QString save_file_dialog::with_extension(const QString& path, const QString& extension) {
  if (extension.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + '.' + extension;
}

bool save_file_dialog::replace_asked(const QString& file) {
  // Qt's own question, in the language of the translations loaded.
  const QString question =
      QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
          .arg(file);
  return QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

void save_file_dialog::accept() {
  QLineEdit* edit = name_edit();
  if (!edit) return;
  const QString typed = edit->text();
  if (typed.isEmpty()) return;
  // A folder typed or picked is opened, as in Qt's dialog.
  const auto opened_as_folder = [&](const QString& path) {
    if (!QFileInfo(path).isDir()) return false;
    setDirectory(path);
    edit->clear();
    return true;
  };
  const QString path = full_path(directory().absolutePath(), typed);
  if (opened_as_folder(path)) return;
  // Completed before the question, so that the question is about the file to be written.
  const QString completed = with_extension(path, extension_);
  if (opened_as_folder(completed)) return;
  const QFileInfo target(completed);
  if (target.exists() && confirm_overwrite_ && !replace_asked(target.fileName())) return;
  chosen_ = completed;
  QDialog::accept();
}

}  // namespace rt
