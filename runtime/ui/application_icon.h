// The application's icon, drawn from the SVG built into the program at the sizes window
// managers and title bars ask for. Every window of the program shows it.
#pragma once

#include <QIcon>

namespace rt {

// The icon; null (isNull) only when the built-in picture cannot be drawn.
QIcon application_icon();

}  // namespace rt
