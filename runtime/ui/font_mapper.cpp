// Face name fallback: the face itself when installed, else a CJK family.
#include "runtime/ui/font_mapper.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>
#include <tuple>

namespace rt {
namespace {

const QStringList& cjk_families() {
  static const QStringList families = {"WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                       "Noto Serif CJK SC", "AR PL UMing CN",
                                       "Droid Sans Fallback"};
  return families;
}

// `name` when it is among the `installed` families, else the first installed CJK family.
QString installed_family(const QString& name, const QStringList& installed) {
  if (!name.isEmpty() && installed.contains(name, Qt::CaseInsensitive)) return name;
  for (const QString& f : cjk_families()) {
    if (installed.contains(f, Qt::CaseInsensitive)) return f;
  }
  return name;
}

}  // namespace

QString font_mapper::screen_family(const std::string& face) {
  return installed_family(QString::fromStdString(face), QFontDatabase::families());
}

QFont font_mapper::font(const std::string& face, int points, int weight, bool italic,
                        bool underline) {
  // The report view asks for a font for every cell it draws, and looking through the installed
  // families costs more than the drawing: each font is made once (the program adds no fonts
  // while it runs). Only the user interface thread draws. The fonts are never destroyed: none
  // outlives the application's font database at exit.
  using key = std::tuple<std::string, int, int, bool, bool>;
  static auto& made = *new std::map<key, QFont>;
  key k{face, points, weight, italic, underline};
  if (auto it = made.find(k); it != made.end()) return it->second;
  const QStringList installed = QFontDatabase::families();
  const QString family = installed_family(QString::fromStdString(face), installed);
  QFont f(family);
  // Latin faces that are missing still show Chinese through the CJK family.
  f.setFamilies({family, installed_family(QString::fromUtf8("宋体"), installed)});
  f.setPointSize(points > 0 ? points : 10);
  f.setWeight(static_cast<QFont::Weight>(weight > 0 ? weight : 400));
  f.setItalic(italic);
  f.setUnderline(underline);
  made.emplace(std::move(k), f);
  return f;
}

}  // namespace rt
