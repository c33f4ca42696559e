// Icons and type names by file name; see name_only_icon_provider.h.
#include "runtime/ui/name_only_icon_provider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace rt {

name_only_icon_provider::name_only_icon_provider() {
  // Folder icons from the folder's name too, never from a file inside it.
  setOptions(DontUseCustomDirectoryIcons);
}

QIcon name_only_icon_provider::icon(IconType type) const { return QFileIconProvider::icon(type); }

QIcon name_only_icon_provider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  return icon(File);
}

QString name_only_icon_provider::type(const QFileInfo& info) const {
  // Qt's own answer for folders, drives and links opens nothing; only files are read.
  if (!info.isFile()) return QFileIconProvider::type(info);
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

}  // namespace rt
