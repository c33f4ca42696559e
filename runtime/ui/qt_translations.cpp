// Qt's Chinese translations; see qt_translations.h.
#include "runtime/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rt {

int load_qt_translations() {
  static QTranslator* installed = nullptr;
  if (installed) return 1;
  if (!QCoreApplication::instance()) return -1;
  auto* translator = new QTranslator(QCoreApplication::instance());
  // qt_zh_CN gathers the translations of every Qt module the program uses.
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return -1;
  }
  installed = translator;
  return 1;
}

}  // namespace rt
