// Qt's own texts (message box buttons, the save dialog) in Chinese, as the rest of the
// program: Qt's Chinese translations are installed into the application at start.
#pragma once

namespace rt {

// Loads Qt's zh_CN translations from Qt's translations folder once. 1 when loaded, -1
// when they are not installed (Qt's texts stay English).
int load_qt_translations();

}  // namespace rt
