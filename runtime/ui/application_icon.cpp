// The application's icon; see application_icon.h.
#include "runtime/ui/application_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The icon's resource sits in a static library: naming its initialiser keeps it linked.
static void load_icon_resource() { Q_INIT_RESOURCE(cashbook); }

namespace rt {

QIcon application_icon() {
  static const QIcon icon = [] {
    load_icon_resource();
    QIcon made;
    QSvgRenderer svg(QStringLiteral(":/cashbook/cashbook.svg"));
    if (!svg.isValid()) return made;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      QPixmap pixmap(size, size);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      svg.render(&painter);
      painter.end();
      made.addPixmap(pixmap);
    }
    return made;
  }();
  return icon;
}

}  // namespace rt
