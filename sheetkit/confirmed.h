// The question the editing windows ask before they write: Yes and No, No the default,
// under "提示"; only Yes goes on.
#pragma once

namespace sheetkit {

bool confirmed(const char* question);

}  // namespace sheetkit
