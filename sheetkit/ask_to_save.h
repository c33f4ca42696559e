// The steps of every save before its write, in one order: the typed text of every control
// is handed in first (a view's open editor ends with its text accepted, then the text still
// pending is accepted); a control that refuses it stops the save at once, before anything
// is asked (the control has said why, and its field keeps the text and the focus). Then the
// window's own check (the required columns, a row to delete), then the question.
#pragma once

#include <functional>
#include <initializer_list>

namespace rt {
class report_view;
}

namespace sheetkit {

// True when every control took its typed text, `check` (when given) passed and the
// question was answered Yes.
bool ask_to_save(std::initializer_list<rt::report_view*> controls, const char* question,
                 const std::function<bool()>& check = {});

}  // namespace sheetkit
