// The Qt progress dialog of the export; see export_progress_dialog.h.
#include "export/progress/qt/export_progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <ctime>
#include <utility>

#include "runtime/message/wait_sign.h"
#include "runtime/ui/layout_units.h"

namespace export_qt {
namespace {

// A dialog that only the export closes: Escape and close requests are refused.
class progress_dialog_widget : public QDialog {
 public:
  bool closing = false;

  void reject() override {
    if (closing) QDialog::reject();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (closing) {
      QDialog::closeEvent(event);
    } else {
      event->ignore();
    }
  }
};

// The monotonic clock at the resolution of the system's tick (a few milliseconds): far below
// the yield interval, and read without asking the hardware, as it is read at every yield.
std::chrono::steady_clock::time_point coarse_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                               std::chrono::nanoseconds(now.tv_nsec));
}

QFont small_font() {
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

export_progress_dialog::export_progress_dialog(clock_fn clock)
    : dialog_(new progress_dialog_widget), clock_(std::move(clock)) {
  if (!clock_) clock_ = coarse_now;
  dialog_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog_->setModal(true);
  dialog_->setFixedSize(rt::layout_units::x_px(1883), rt::layout_units::y_px(440));

  remain_ = new QLabel(dialog_.get());
  remain_->setGeometry(rt::layout_units::rect_px(82, 160, 1303, 76));
  remain_->setFont(small_font());
  remain_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  remain_->setEnabled(false);

  cancel_ = new QPushButton(QString::fromUtf8("取消"), dialog_.get());
  cancel_->setGeometry(rt::layout_units::rect_px(1399, 184, 393, 108));
  cancel_->setFont(small_font());
  cancel_->setDefault(true);
  QObject::connect(cancel_, &QPushButton::clicked, [this] {
    if (on_cancel) on_cancel();
  });

  progress_ = new QProgressBar(dialog_.get());
  progress_->setGeometry(rt::layout_units::rect_px(82, 72, 1710, 76));
  progress_->setTextVisible(false);
  bar_.bar = progress_;
  cancel_->setFocus();
}

export_progress_dialog::~export_progress_dialog() = default;

void export_progress_dialog::set_title(const std::string& title) {
  dialog_->setWindowTitle(QString::fromUtf8(title.c_str()));
}

std::optional<export_progress::face::size> export_progress_dialog::screen_size() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  const QSize pixels = screen->size();
  if (pixels.isEmpty()) return std::nullopt;
  return size{rt::layout_units::x_units(pixels.width()),
              rt::layout_units::y_units(pixels.height())};
}

void export_progress_dialog::move(std::int32_t x, std::int32_t y) {
  dialog_->move(rt::layout_units::x_px(x), rt::layout_units::y_px(y));
}

void export_progress_dialog::set_remain_text(const std::string& text) {
  remain_->setText(QString::fromUtf8(text.c_str()));
}

void export_progress_dialog::open_modal(const std::function<void()>& on_open) {
  // From here the bar and 取消 show that the export runs: no wait cursor over them.
  const rt::wait_pause shown;
  static_cast<progress_dialog_widget*>(dialog_.get())->closing = false;
  last_events_ = clock_();  // the modal loop starts with a pass of its own
  QTimer::singleShot(0, dialog_.get(), on_open);
  dialog_->exec();
}

void export_progress_dialog::post(std::function<void()> event) {
  QTimer::singleShot(0, dialog_.get(), std::move(event));
}

void export_progress_dialog::close() {
  static_cast<progress_dialog_widget*>(dialog_.get())->closing = true;
  dialog_->done(QDialog::Rejected);
}

void export_progress_dialog::yield() {
  const auto now = clock_();
  if (now - last_events_ < kYieldInterval) return;
  QCoreApplication::processEvents();
  last_events_ = clock_();
}

void export_progress_dialog::qt_bar::set_range(std::uint16_t min, std::uint16_t max) {
  bar->setRange(min, max);
}

void export_progress_dialog::qt_bar::set_pos(std::int32_t value) {
  // The value at once, its painting at the next pass of the event loop: a synchronous
  // repaint at every report would cost more than the yields save.
  bar->setUpdatesEnabled(false);
  bar->setValue(value);
  bar->setUpdatesEnabled(true);
}

void export_progress_dialog::qt_bar::step_it() { bar->setValue(bar->value() + step_); }

std::unique_ptr<export_progress::face> new_export_progress_dialog() {
  return std::make_unique<export_progress_dialog>();
}

}  // namespace export_qt
