// The window controls; see window_controls.h.
#include "runtime/ui/window_controls.h"

#include <QGuiApplication>
#include <QScreen>

#include "runtime/text/rt_functions.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_fonts.h"

namespace rt {

// Gives windows their font, size and screen position, and builds child controls whose focus, Enter
// and mouse behaviour is set at creation.
void lay_out_window(window& w, int width_units, int height_units) {
  w.setFont(window_fonts::song_10());
  w.set_design_size(width_units, height_units);
}

void lay_out_fixed(window& w, int width_units, int height_units) {
  lay_out_window(w, width_units, height_units);
  w.setFixedSize(w.size());
  centre_on_screen(w);
}

void centre_on_screen(QWidget& w) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // On a 1920x1080 area at the origin, a 400x200 window moves to (959 - 199, 539 - 99) = (760,
    // 440).
    w.move(screen->availableGeometry().center() - w.rect().center());
  }
}

QPushButton* command_button(QWidget* parent, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QLabel* static_text(QWidget* parent, const char* text) {
  return new QLabel(QString::fromUtf8(text), parent);
}

QGroupBox* frame_box(QWidget* parent, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  // Disabling also disables children, so framed controls must be siblings of the box. Lowering
  // keeps it beneath them even when it is created last.
  box->setEnabled(false);
  box->lower();
  return box;
}

void set_tab_order(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* c : controls) {
    if (previous) QWidget::setTabOrder(previous, c);
    previous = c;
  }
}

date_value first_of_month() {
  const date_value t = Today();
  return date_value{t.year(), t.month(), std::chrono::day(1)};
}

}  // namespace rt
