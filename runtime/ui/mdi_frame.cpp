// The MDI frame; see mdi_frame.h.
#include "runtime/ui/mdi_frame.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

#include "runtime/ui/sheet_registry.h"

namespace rt {

mdi_frame::mdi_frame(QWidget* parent)
    : window(window_type::frame, parent),
      menu_bar_(new QMenuBar(this)),
      mdi_1_(new QMdiArea(this)),
      status_bar_(new QStatusBar(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu_bar_);
  layout->addWidget(mdi_1_, 1);
  layout->addWidget(status_bar_);
  mdi_1_->setBackground(palette().color(QPalette::Dark));
  connect(mdi_1_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* slot) {
    if (!slot) return;
    if (auto* sheet = qobject_cast<window*>(slot->widget())) sheet->activate_event();
  });
}

int mdi_frame::SetMicroHelp(const std::string& text) {
  status_bar_->showMessage(QString::fromStdString(text));
  return 1;
}

int mdi_frame::OpenSheet(window* sheet) {
  const QSize designed = sheet->size();
  auto* slot = mdi_1_->addSubWindow(sheet, sheet->sheet_flags());
  slot->setAttribute(Qt::WA_DeleteOnClose);
  slot->setWindowTitle(sheet->windowTitle());
  slot->setWindowIcon(sheet->windowIcon());
  // Cascade: each new sheet starts one title bar lower and to the right of the last.
  const int step = slot->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  const int n = static_cast<int>(mdi_1_->subWindowList().size()) - 1;
  slot->move((n % 10) * step, (n % 10) * step);
  Open(sheet);
  if (!sheet->is_open()) return 1;
  slot->show();
  // The slot's frame is known once it shows: grow it so the sheet keeps its design size.
  slot->resize(slot->size() - sheet->size() + designed);
  // A fixed-size sheet keeps its frame fixed too.
  if (sheet->minimumSize() == sheet->maximumSize()) slot->setFixedSize(slot->size());
  mdi_1_->setActiveSubWindow(slot);
  return 1;
}

window* mdi_frame::OpenSheet(const std::string& class_name) {
  if (auto* open = find_sheet(class_name)) {
    auto* slot = qobject_cast<QMdiSubWindow*>(open->parentWidget());
    if (slot->isMinimized()) slot->showNormal();
    mdi_1_->setActiveSubWindow(slot);
    return open;
  }
  window* sheet = sheet_registry::instance().make(class_name);
  if (!sheet) return nullptr;
  sheet->setObjectName(QString::fromStdString(class_name));
  OpenSheet(sheet);
  return sheet;
}

window* mdi_frame::find_sheet(const std::string& class_name) const {
  const QString name = QString::fromStdString(class_name);
  for (auto* slot : mdi_1_->subWindowList()) {
    auto* sheet = qobject_cast<window*>(slot->widget());
    if (sheet && sheet->is_open() && sheet->objectName() == name) return sheet;
  }
  return nullptr;
}

void mdi_frame::closeEvent(QCloseEvent* event) {
  mdi_1_->closeAllSubWindows();
  window::closeEvent(event);
}

}  // namespace rt
