// The controls every window of the program builds the same way: the window's 宋体 10 font
// and size in layout units (some also fixed and centred on the screen), command
// buttons that Enter elsewhere in the window does not press, static texts, the tab order
// given as one chain, group boxes that only frame, and the first of the month that date
// ranges open on.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>

#include "runtime/report/report_value.h"

namespace rt {

class window;

// The window's font (its controls take it over) and its size in layout units.
void lay_out_window(window& w, int width_units, int height_units);
// As lay_out_window, and the size is kept; the window opens in the middle of the screen.
void lay_out_fixed(window& w, int width_units, int height_units);
// Moves a window to the middle of the primary screen's free area.
void centre_on_screen(QWidget& w);

// A button that is never the default one: Enter in a grid or an entry does not press it.
QPushButton* command_button(QWidget* parent, const char* text);
QLabel* static_text(QWidget* parent, const char* text);
// A group box that only frames other controls: disabled and behind them, so that clicks
// reach what it frames.
QGroupBox* frame_box(QWidget* parent, const char* title = "");

// Tab goes from each control to the next one of the list.
void set_tab_order(std::initializer_list<QWidget*> controls);

// The first day of the current month, where date ranges start.
date_value first_of_month();

}  // namespace rt
