// Window fonts with the CJK fallback of the report view's font mapping.
#include "app/window_fonts.h"

#include "runtime/ui/font_mapper.h"

namespace app {

QFont window_fonts::song_10() { return rt::font_mapper::font("宋体", 10, 400, false, false); }

QFont window_fonts::hei_16() { return rt::font_mapper::font("黑体", 16, 400, false, false); }

}  // namespace app
