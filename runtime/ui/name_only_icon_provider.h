// The icons and type names of the save dialog's files, told from their names only. Qt's own
// provider reads a file's first bytes to find its type, and the dialog asks it for every file
// of the folder it lists: opening and closing the program's own database that way drops every
// POSIX lock SQLite holds on it, after which another program may remove the database's -wal
// and -shm under the connection. This provider never opens a file.
#pragma once

#include <QFileIconProvider>

namespace rt {

class name_only_icon_provider : public QFileIconProvider {
 public:
  name_only_icon_provider();

  QIcon icon(IconType type) const override;
  QIcon icon(const QFileInfo& info) const override;
  // The type shown in the dialog's details; a file's is the type its suffix names.
  QString type(const QFileInfo& info) const override;
};

}  // namespace rt
