// The MDI frame; see mdi_frame.h.
#include "runtime/ui/mdi_frame.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

#include "runtime/ui/sheet_registry.h"

namespace rt {
namespace {

// The title bar of a fixed-size sheet that names none of its own: the control menu and the
// close box, no minimise or maximise box.
constexpr Qt::WindowFlags kFixedSheetFlags = Qt::SubWindow | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint;

bool fixed_size(const QWidget& sheet) { return sheet.minimumSize() == sheet.maximumSize(); }

bool fixed_slot(const QMdiSubWindow* slot) { return slot->widget() && fixed_size(*slot->widget()); }

}  // namespace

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
  // The frame passes the maximised state on itself (sheet_activated), past fixed-size sheets.
  mdi_1_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  // A sheet closed hands the activation to the sheet used before it, not the first opened.
  mdi_1_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  connect(mdi_1_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* slot) {
    if (!slot) return;
    sheet_activated(slot);
    if (auto* sheet = qobject_cast<window*>(slot->widget())) sheet->activate_event();
  });
}

int mdi_frame::SetMicroHelp(const std::string& text) {
  status_bar_->showMessage(QString::fromStdString(text));
  return 1;
}

int mdi_frame::OpenSheet(window* sheet) {
  const QSize designed = sheet->size();
  const bool fixed = fixed_size(*sheet);
  Qt::WindowFlags flags = sheet->sheet_flags();
  if (!flags && fixed) flags = kFixedSheetFlags;
  auto* slot = mdi_1_->addSubWindow(sheet, flags);
  // Sized at once, before the open event shows the sheet: the slot keeps the place it has at
  // its first change of state as the place to restore to after maximising.
  slot->resize(designed.grownBy(slot->contentsMargins()));
  slot->setAttribute(Qt::WA_DeleteOnClose);
  slot->setWindowTitle(sheet->windowTitle());
  slot->setWindowIcon(sheet->windowIcon());
  // Cascade: each new sheet starts one title bar lower and to the right of the last.
  const int step = slot->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  const int n = static_cast<int>(mdi_1_->subWindowList().size()) - 1;
  slot->move((n % 10) * step, (n % 10) * step);
  // Until it is shown and sized, an activation of the sheet (its open event shows it) does not
  // maximise it.
  opening_ = true;
  Open(sheet);
  if (!sheet->is_open()) {
    opening_ = false;
    return 1;
  }
  slot->show();
  // Should the frame around the sheet differ once shown, the sheet still keeps its design size.
  slot->resize(slot->size() - sheet->size() + designed);
  // A fixed-size sheet keeps its frame fixed too.
  if (fixed) slot->setFixedSize(slot->size());
  opening_ = false;
  mdi_1_->setActiveSubWindow(slot);
  sheet_activated(slot);
  return 1;
}

void mdi_frame::sheet_activated(QMdiSubWindow* slot) {
  if (opening_ || fixed_slot(slot)) return;
  QMdiSubWindow* before = last_resizable_;
  last_resizable_ = slot;
  if (!before || before == slot || !before->isMaximized()) return;
  if (slot->isMaximized() || slot->isMinimized()) return;
  before->showNormal();
  slot->showMaximized();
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
