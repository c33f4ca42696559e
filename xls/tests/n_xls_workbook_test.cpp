// The format registry, the aliases and the shared checks of the abstract workbook.
#include "xls/n_xls_workbook.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/message/message_sink.h"

namespace {

// A workbook of no file version: formats of the shared class, sheets refused.
class test_workbook : public n_xls_workbook {
 public:
  using n_xls_workbook::of_add_worksheet;
  format_ref of_add_format() override { return std::make_shared<n_xls_format>(); }
  // Keeps the name and returns null, so a test can see what the forwarding overload passed on
  // without needing a real sheet.
  n_xls_worksheet* of_add_worksheet(const std::string& as_name) override {
    last_name = as_name;
    return nullptr;
  }
  std::string last_name;
};

template <class T>
concept sheet_from_number = requires(T w) {
  w.of_addworksheet(0);
};
template <class T>
concept sheet_factory_from_number = requires(T w) {
  w.of_add_worksheet(0);
};
// Both ways of adding a sheet take text, and a literal 0 must not slip through as a null string.
static_assert(!sheet_from_number<n_xls_workbook>);
static_assert(!sheet_factory_from_number<n_xls_workbook>);

// The first distinct format gets 15 and the next 16. Registering one again returns its number
// without a new entry, so il_formatindex counts distinct formats and ii_xf_index holds the last
// number given out.
TEST(n_xls_workbook, registry_numbers_from_15_and_deduplicates) {
  test_workbook wb;
  auto a = wb.of_addformat();
  auto b = wb.of_addformat();
  b->of_set_bold(true);
  EXPECT_EQ(wb.of_reg_format(a), 15);
  EXPECT_EQ(wb.of_reg_format(b), 16);
  EXPECT_EQ(wb.of_reg_format(a), 15);
  EXPECT_EQ(wb.il_formatindex, 2);
  EXPECT_EQ(wb.ii_xf_index, 16);

  auto equal_to_b = wb.of_addformat();
  equal_to_b->of_set_bold(true);
  EXPECT_EQ(wb.of_reg_format(equal_to_b), 16);
  EXPECT_EQ(equal_to_b->ii_xf_index, 16);  // remembered: its next cell skips the lookup
  EXPECT_EQ(wb.il_formatindex, 2);
  ASSERT_EQ(wb.invo_formats.size(), 2u);
  // The list keeps the object that registered first, not the later equal one. XF 16 sits at
  // position 1, since positions start from XF 15.
  EXPECT_EQ(wb.invo_formats[1], b);
}

// The first registration stores the index in the format, and later calls return it without looking
// at the contents. Properties must therefore be set before the first use, as the colour change
// here gets no XF of its own.
TEST(n_xls_workbook, registration_freezes_the_xf_index) {
  test_workbook wb;
  auto a = wb.of_addformat();
  wb.of_reg_format(a);
  a->of_set_color(10);
  EXPECT_EQ(wb.of_reg_format(a), 15);
  EXPECT_EQ(wb.of_get_xf(a), 15);
  EXPECT_EQ(wb.il_formatindex, 1);
}

TEST(n_xls_workbook, lookup_never_registers) {
  test_workbook wb;
  auto a = wb.of_addformat();
  a->of_set_italic(true);
  // A format that matches nothing in the registry is answered with 15, and the count stays 0.
  EXPECT_EQ(wb.of_get_xf(a), 15);
  EXPECT_EQ(wb.il_formatindex, 0);
  // The plain format takes 15 first, so the 16 found below can come from a real match and not from
  // the fallback.
  wb.of_reg_format(wb.of_addformat());
  wb.of_reg_format(a);
  auto same = wb.of_addformat();
  same->of_set_italic(true);
  EXPECT_EQ(wb.of_get_xf(same), 16);
  // Unlike registration, a lookup does not write the index it found into the format, so the format
  // is not frozen.
  EXPECT_EQ(same->ii_xf_index, 0);
  EXPECT_EQ(wb.of_get_xf(nullptr), 15);
  EXPECT_EQ(wb.of_reg_format(nullptr), 15);
}

TEST(n_xls_workbook, preset_xf_index_bypasses_the_registry) {
  test_workbook wb;
  auto a = wb.of_addformat();
  // Any index already in the format is returned as it stands, so nothing is compared and no entry
  // is added.
  a->ii_xf_index = 40;
  EXPECT_EQ(wb.of_reg_format(a), 40);
  EXPECT_EQ(wb.il_formatindex, 0);
}

// These two formats share a key, so separate numbers show that the registry compares identities.
TEST(n_xls_workbook, blank_and_underscore_get_their_own_xf) {
  test_workbook wb;
  auto a = wb.of_addformat();
  auto b = wb.of_addformat();
  a->of_set_num_format(std::string("0.00 "));
  b->of_set_num_format(std::string("0.00_"));
  EXPECT_EQ(wb.of_reg_format(a), 15);
  EXPECT_EQ(wb.of_reg_format(b), 16);
}

TEST(n_xls_workbook, copy_of_registered_format_maps_to_its_xf) {
  test_workbook wb;
  auto a = wb.of_addformat();
  a->of_set_size(14);
  wb.of_reg_format(a);
  auto copy = wb.of_addformat();
  // The copy does not take over the index, so the registry finds 15 again through the equal
  // contents.
  copy->of_copy(*a);
  EXPECT_EQ(wb.of_reg_format(copy), 15);
  EXPECT_EQ(wb.il_formatindex, 1);
}

TEST(n_xls_workbook, temp_dir_is_ignored_and_utf16_name_forwards) {
  test_workbook wb;
  EXPECT_EQ(wb.of_set_temp_dir("/tmp"), 0);
  EXPECT_EQ(wb.of_addworksheet(rt::utf16le::from_units(u"Data")), nullptr);
  EXPECT_EQ(wb.last_name, "Data");
}

TEST(n_xls_workbook, custom_colour_bounds) {
  // The recorder collects the messages so the test can compare them. It is cleared for each case
  // because a refusal must show exactly one.
  rt::message_recorder rec;
  test_workbook wb;
  wb.of_set_palette_xl97();
  struct Case {
    std::int16_t index, r, g, b, result;
    const char* message;
  } cases[] = {
      {8, 1, 2, 3, 8, nullptr},
      {63, 0, 255, 0, 63, nullptr},
      {7, 0, 0, 0, -1, "Color index 7 outside range: 8 <= index <= 64"},
      {64, 0, 0, 0, -1, "Color index 64 outside range: 8 <= index <= 64"},
      {20, 256, 0, 0, -1, "Color component outside range: 0 <= color <= 255"},
      {20, 0, -1, 0, -1, "Color component outside range: 0 <= color <= 255"},
      {20, 0, 0, 300, -1, "Color component outside range: 0 <= color <= 255"},
  };
  for (const auto& c : cases) {
    rec.clear();
    // This snapshot proves that a refused index or component leaves the whole palette as it was,
    // even when the other components are in range.
    const auto before = wb.ii_palette;
    EXPECT_EQ(wb.of_set_custom_color(c.index, c.r, c.g, c.b), c.result) << c.index;
    if (c.message == nullptr) {
      EXPECT_TRUE(rec.messages().empty());
      // Colour index 8 is entry 0 and index 63 is entry 55. The fourth number of an entry is
      // written as 0.
      EXPECT_EQ(wb.ii_palette[static_cast<std::size_t>(c.index - 8)],
                (std::array<std::int16_t, 4>{c.r, c.g, c.b, 0}));
    } else {
      ASSERT_EQ(rec.messages().size(), 1u);
      EXPECT_EQ(rec.messages()[0], (rt::message{"Error", c.message, rt::icon::information}));
      EXPECT_EQ(wb.ii_palette, before);
    }
  }
}

// An entry's position is its colour index less 8, so entry 4 is index 12, the number the format
// class gives for "blue".
TEST(n_xls_workbook, default_palette_ends) {
  const auto& p = n_xls_workbook::of_default_palette();
  EXPECT_EQ(p[0], (std::array<std::int16_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(p[1], (std::array<std::int16_t, 4>{255, 255, 255, 0}));
  EXPECT_EQ(p[4], (std::array<std::int16_t, 4>{0, 0, 255, 0}));
  EXPECT_EQ(p[54], (std::array<std::int16_t, 4>{51, 51, 153, 0}));
  EXPECT_EQ(p[55], (std::array<std::int16_t, 4>{51, 51, 51, 0}));
}

// A format that counts how often its identity text is built.
class counting_format : public n_xls_format {
 public:
  std::string of_get_format_identity() const override {
    ++built;
    return n_xls_format::of_get_format_identity();
  }
  // Mutable because the identity is built in a const method that has to count its calls.
  mutable int built = 0;
};

TEST(n_xls_workbook, a_format_equal_to_a_registered_one_is_identified_once) {
  test_workbook wb;
  auto first = std::make_shared<counting_format>();
  first->of_set_bold(true);
  auto equal = std::make_shared<counting_format>();
  equal->of_set_bold(true);
  EXPECT_EQ(wb.of_reg_format(first), 15);
  for (int cell = 0; cell < 100; ++cell) ASSERT_EQ(wb.of_reg_format(equal), 15);
  // Comparing a second format with this one did not build its identity again, so the registry
  // works from the text it built at registration.
  EXPECT_EQ(first->built, 1);
  // The first of the 100 calls stored the index in the format, and the other 99 returned it
  // without building any text.
  EXPECT_EQ(equal->built, 1);
  // Frozen like a format that registered a new XF: a later change reaches no cell.
  equal->of_set_italic(true);
  EXPECT_EQ(wb.of_reg_format(equal), 15);
  EXPECT_EQ(wb.il_formatindex, 1);
}

}  // namespace
