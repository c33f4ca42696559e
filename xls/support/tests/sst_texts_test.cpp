// Shared string texts: numbering in order of first appearance, entries stored once in
// SST form, duplicates found across block boundaries and after the index was released.
#include "xls/support/sst_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Distinct UTF-16LE texts of varied lengths; every 97th is of the longest storable size,
// so that entries often do not fit the rest of a block and start the next one.
std::vector<std::string> texts_of(std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) {
    std::string units = std::to_string(i) + std::string(i % 23, 'k');
    if (i % 97 == 5) units.resize(32767, 'L');
    std::string bytes;
    for (char c : units) bytes += {c, '\0'};
    out.push_back(std::move(bytes));
  }
  return out;
}

std::uint32_t add(xls::sst_texts& texts, const std::string& bytes, bool& added) {
  return texts.find_or_add(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                           added);
}

TEST(sst_texts, numbers_in_order_and_duplicates_found) {
  xls::sst_texts texts;
  const std::vector<std::string> all = texts_of(3000);
  bool added = false;
  for (std::uint32_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(add(texts, all[i], added), i);
    ASSERT_TRUE(added);
  }
  EXPECT_EQ(add(texts, std::string(), added), 3000u) << "the empty text is a text";
  EXPECT_TRUE(added);
  for (std::uint32_t i = all.size(); i-- > 0;) {
    ASSERT_EQ(add(texts, all[i], added), i);
    ASSERT_FALSE(added);
  }
  EXPECT_EQ(add(texts, std::string(), added), 3000u);
  EXPECT_FALSE(added);
  EXPECT_EQ(add(texts, std::string("0\0", 2) + std::string("k\0", 2), added), 3001u)
      << "a prefix or extension of a stored text is another text";
  EXPECT_EQ(texts.count(), 3002u);
}

TEST(sst_texts, entries_hold_count_option_and_text_in_order) {
  xls::sst_texts texts;
  const std::vector<std::string> all = texts_of(1000);
  bool added = false;
  for (const auto& t : all) add(texts, t, added);
  add(texts, all[3], added);
  std::size_t k = 0;
  texts.for_each_entry([&](const std::uint8_t* entry, std::size_t size) {
    ASSERT_LT(k, all.size());
    ASSERT_EQ(size, 3 + all[k].size());
    EXPECT_EQ(entry[0] | entry[1] << 8, all[k].size() / 2);
    EXPECT_EQ(entry[2], 0x01);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry) + 3, size - 3), all[k]);
    ++k;
  });
  EXPECT_EQ(k, all.size()) << "each text once";
}

TEST(sst_texts, released_index_is_rebuilt_with_the_same_numbers) {
  xls::sst_texts texts;
  const std::vector<std::string> all = texts_of(2000);
  bool added = false;
  for (std::size_t i = 0; i < 1500; ++i) add(texts, all[i], added);
  texts.release_index();
  for (std::uint32_t i = 0; i < 1500; ++i) {
    ASSERT_EQ(add(texts, all[i], added), i);
    ASSERT_FALSE(added);
  }
  texts.release_index();
  for (std::uint32_t i = 1500; i < all.size(); ++i) {
    ASSERT_EQ(add(texts, all[i], added), i);
    ASSERT_TRUE(added);
  }
  EXPECT_EQ(add(texts, all[1777], added), 1777u);
  EXPECT_FALSE(added);
  EXPECT_EQ(texts.count(), 2000u);
}

}  // namespace
