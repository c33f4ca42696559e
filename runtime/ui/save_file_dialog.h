// The save dialog of GetFileSaveName: Qt's own file dialog (never a platform one, whose file
// reading the program cannot control) that takes the name exactly as typed, completes it with
// the extension before anything else looks at it, and asks before replacing an existing file
// when told to. Qt's dialog reads names in double quotes as a list of names and adds a
// suffix only after its own overwrite question, so both are done here instead.
#pragma once

#include <QFileDialog>
#include <QString>

class QAbstractFileIconProvider;
class QLineEdit;

namespace rt {

class save_file_dialog : public QFileDialog {
 public:
  // `icons` must outlive the dialog (the dialog's folder reader uses it from its own thread).
  save_file_dialog(QWidget* parent, const QString& title, const QString& folder,
                   const QString& filter, const QString& extension, bool confirm_overwrite,
                   QAbstractFileIconProvider* icons);

  // The full path chosen, as typed and completed; empty until the dialog was accepted.
  const QString& chosen_path() const { return chosen_; }

  // `typed` as a full path: relative names are in `folder`, "~" is the home folder.
  static QString full_path(const QString& folder, const QString& typed);
  // `path` with ".extension" added when its name has no extension.
  static QString with_extension(const QString& path, const QString& extension);

  void accept() override;

 private:
  QLineEdit* name_edit() const;
  // Qt's dialog disables its button for a name it splits into nothing ("a\"").
  void keep_button_for_quoted_names();
  // Qt's own question about replacing `file`; true when the answer is Yes.
  bool replace_asked(const QString& file);

  QString extension_;
  bool confirm_overwrite_;
  QString chosen_;
};

}  // namespace rt
