// Window fonts with the CJK fallback of the report view's font mapping.
#include "runtime/ui/window_fonts.h"

#include "runtime/ui/font_mapper.h"

namespace rt {

QFont window_fonts::song_10() { return font_mapper::font("宋体", 10, 400, false, false); }

QFont window_fonts::hei_16() { return font_mapper::font("黑体", 16, 400, false, false); }

}  // namespace rt
