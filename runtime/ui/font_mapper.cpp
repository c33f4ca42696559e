// Face name fallback: the face itself when installed, else a CJK family.
#include "runtime/ui/font_mapper.h"

#include <QFontDatabase>
#include <QStringList>

namespace rt {
namespace {

const QStringList& cjk_families() {
  static const QStringList families = {"WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                       "Noto Serif CJK SC", "AR PL UMing CN", "Droid Sans Fallback"};
  return families;
}

}  // namespace

QString font_mapper::screen_family(const std::string& face) {
  const QString name = QString::fromStdString(face);
  const QStringList installed = QFontDatabase::families();
  if (!name.isEmpty() && installed.contains(name, Qt::CaseInsensitive)) return name;
  for (const QString& f : cjk_families()) {
    if (installed.contains(f, Qt::CaseInsensitive)) return f;
  }
  return name;
}

QFont font_mapper::font(const std::string& face, int points, int weight, bool italic,
                        bool underline) {
  QFont f(screen_family(face));
  // Latin faces that are missing still show Chinese through the CJK family.
  f.setFamilies({screen_family(face), screen_family("宋体")});
  f.setPointSize(points > 0 ? points : 10);
  f.setWeight(static_cast<QFont::Weight>(weight > 0 ? weight : 400));
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

}  // namespace rt
