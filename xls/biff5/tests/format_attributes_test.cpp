// Used-attribute flags and colour settlement: the rules agree with the BIFF8 XF's.
#include "xls/format_attributes.h"

#include <gtest/gtest.h>

#include <functional>

#include "xls/biff5/n_xls_format_v5.h"
#include "xls/biff8/n_xls_format_v97.h"

namespace {

TEST(format_attributes, default_format_uses_nothing) {
  n_xls_format_v5 f;
  // of_settle does two jobs: it returns the used flags and rewrites the colour fields of f itself,
  // which is why the checks below read f after the call.
  const auto used = xls::format_attributes::of_settle(f);
  EXPECT_FALSE(used.num || used.font || used.align || used.border || used.fill || used.prot);
  EXPECT_EQ(f.ii_fg_color, 0x40);
  EXPECT_EQ(f.ii_bg_color, 0x41);
  EXPECT_EQ(f.ii_bottom_color, 0);  // no line, no colour
}

TEST(format_attributes, same_rules_as_the_biff8_xf) {
  // Each look takes the shared base class, so the same setter calls reach a BIFF5 and a BIFF8
  // format and a difference can come only from the settlement.
  const std::function<void(n_xls_format&)> looks[] = {
      [](n_xls_format& f) { f.of_set_bg_color(0x0A); },
      [](n_xls_format& f) { f.of_set_fg_color(0x0A); },
      [](n_xls_format& f) {
        f.of_set_fg_color(0x0A);
        f.of_set_bg_color(0x0B);
      },
      [](n_xls_format& f) {
        f.of_set_fg_color(0x0A);
        f.of_set_pattern(2);
      },
      [](n_xls_format& f) { f.of_set_bg_color(64); },
      [](n_xls_format& f) {
        f.of_set_border(1);
        f.of_set_left_color(70);
        f.of_set_top_color(0x0C);
      },
      [](n_xls_format& f) {
        f.of_set_left_color(0x0C);
        f.of_set_num_format(std::int16_t{14});
        f.of_set_locked(false);
        f.of_set_align("vcenter");
        f.ii_font_index = 6;
      },
  };
  for (const auto& look : looks) {
    n_xls_format_v5 v5;
    n_xls_format_v97 v97;
    look(v5);
    look(v97);
    const auto used = xls::format_attributes::of_settle(v5);
    const rt::blob xf = v97.of_get_xf("cell");
    // Byte 13 is byte 9 of the XF data behind the four-byte header. Its upper six bits are the
    // used flags, so the shift drops the two low bits.
    const unsigned biff8_used = xf[13] >> 2;
    // The weights follow the BIFF8 bit order, number lowest and protection highest. A format that
    // uses number, font, alignment and protection gives 1 + 2 + 4 + 32 = 39.
    const unsigned biff5_used = used.num + used.font * 2u + used.align * 4u + used.border * 8u +
                                used.fill * 16u + used.prot * 32u;
    EXPECT_EQ(biff5_used, biff8_used);
    // Comparable only after both calls above, since of_settle and of_get_xf each store the settled
    // colours and pattern back in their format.
    for (auto field :
         {&n_xls_format::ii_fg_color, &n_xls_format::ii_bg_color, &n_xls_format::ii_pattern,
          &n_xls_format::ii_bottom_color, &n_xls_format::ii_top_color, &n_xls_format::ii_left_color,
          &n_xls_format::ii_right_color}) {
      EXPECT_EQ(v5.*field, v97.*field);
    }
  }
}

}  // namespace
