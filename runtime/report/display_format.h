// Display formats of the report engine: "[general]" (any letter case), number pictures
// ("0.00", "#,##0.00", sections "positive;negative;zero"), date and time pictures
// ("yyyy-mm-dd", "yyyy年mm月dd日", "hh:mm:ss"), quoted literal text, and the password mask
// (a format of asterisks only shows one asterisk per character). Decimals are rounded
// exactly, half away from zero.
#pragma once

#include <string>
#include <string_view>

#include "runtime/report/report_value.h"

namespace rt {

// The text a value shows with a format; "" for null.
std::string format_value(const report_value& value, std::string_view format);

// The "[general]" text: texts as they are, decimals without trailing zeros, dates
// "yyyy-mm-dd", date and time "yyyy-mm-dd hh:mm:ss", times "hh:mm:ss".
std::string general_text(const report_value& value);

// Number of characters (not bytes) of UTF-8 text.
std::size_t utf8_length(std::string_view s);

}  // namespace rt
