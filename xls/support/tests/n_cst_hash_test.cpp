// Hash maps of both key forms: the hash values, buckets, growth, bounds, deletion, values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "xls/support/n_cst_hash_long.h"
#include "xls/support/n_cst_unicode_hash_long.h"

namespace {

using rt::blob;
using rt::utf16le;

TEST(n_cst_hash, hash_of_abc_in_both_key_forms) {
  EXPECT_EQ(n_cst_hash_long::of_hash("abc"), 112371u);
  EXPECT_EQ(n_cst_unicode_hash_long::of_hash(blob::from_hex("61 00 62 00 63 00")), 3918397533u);
  EXPECT_EQ(n_cst_hash_long::of_hash(""), 0u);
  EXPECT_EQ(112371u % 7, 0u) << "abc goes to head 1";
  EXPECT_EQ(3918397533u % 7, 1u) << "its UTF-16LE form to head 2";
}

TEST(n_cst_hash, new_table) {
  n_cst_hash_long map;
  EXPECT_EQ(map.of_get_capacity(), 8);
  std::vector<std::string> keys{"old"};
  EXPECT_EQ(map.of_get_keys(keys), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_FALSE(map.of_key_exists("abc"));
  EXPECT_FALSE(map.of_get_value("abc")) << "absent gives null, not 0";
}

TEST(n_cst_hash, growth_on_the_call_after_the_eighth_entry) {
  n_cst_hash_long map;
  for (int i = 0; i < 8; ++i) ASSERT_EQ(map.of_set_value("k" + std::to_string(i), i), 1);
  EXPECT_EQ(map.of_get_capacity(), 8);
  ASSERT_EQ(map.of_set_value("k0", 100), 1) << "a present key";
  EXPECT_EQ(map.of_get_capacity(), 16);
  EXPECT_EQ(map.entry_count(), 8) << "overwriting adds no entry";
  EXPECT_EQ(map.of_get_value("k0"), 100);
  for (int i = 8; i < 17; ++i) map.of_set_value("k" + std::to_string(i), i);
  EXPECT_EQ(map.of_get_capacity(), 32);
  std::vector<std::string> keys;
  EXPECT_EQ(map.of_get_keys(keys), 17);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "each key once";
  for (int i = 1; i < 17; ++i) EXPECT_EQ(map.of_get_value("k" + std::to_string(i)), i);
}

TEST(n_cst_hash, keys_compare_exactly) {
  n_cst_hash_long map;
  map.of_set_value("abc", 1);
  map.of_set_value("ABC", 2);
  map.of_set_value("", 3);
  EXPECT_EQ(map.of_get_value("abc"), 1);
  EXPECT_EQ(map.of_get_value("ABC"), 2);
  EXPECT_EQ(map.of_get_value(""), 3) << "the empty key is an ordinary key";

  n_cst_unicode_hash_long umap;
  umap.of_set_value(blob{0x61, 0x00}, 1);
  umap.of_set_value(blob{0x61, 0x00, 0x62, 0x00}, 2);
  umap.of_set_value(blob{}, 3);
  EXPECT_EQ(umap.of_get_value(blob{0x61, 0x00}), 1u)
      << "a longer key with the same start is another";
  EXPECT_EQ(umap.of_get_value(utf16le::from_units(u"ab")), 2u);
  EXPECT_EQ(umap.of_get_value(blob{}), 3u);
  EXPECT_FALSE(umap.of_key_exists(utf16le::from_units(u"b")));
}

TEST(n_cst_hash, unsigned_values_come_back_whole) {
  n_cst_unicode_hash_long map;
  map.of_set_value(utf16le::from_units(u"x"), 40000);
  map.of_set_value(utf16le::from_units(u"y"), 4294967295u);
  EXPECT_EQ(map.of_get_value(utf16le::from_units(u"x")), 40000u);
  EXPECT_EQ(map.of_get_value(utf16le::from_units(u"y")), 4294967295u);
  n_cst_hash_long signed_map;
  signed_map.of_set_value("m", -7);
  EXPECT_EQ(signed_map.of_get_value("m"), -7);
}

TEST(n_cst_hash, delete_key) {
  n_cst_hash_long map;
  map.of_set_value("a", 1);
  map.of_set_value("b", 2);
  EXPECT_EQ(map.of_delete_key("zzz"), 1);
  EXPECT_EQ(map.entry_count(), 2);
  EXPECT_EQ(map.of_delete_key("a"), 1);
  EXPECT_EQ(map.entry_count(), 1);
  EXPECT_FALSE(map.of_key_exists("a"));
  EXPECT_EQ(map.of_get_value("b"), 2);
}

TEST(n_cst_hash, capacity_bound) {
  n_cst_hash_long map;
  EXPECT_EQ(map.of_set_max_capacity(0), 1);
  for (int i = 0; i < 9; ++i) map.of_set_value("k" + std::to_string(i), i);
  EXPECT_EQ(map.of_get_capacity(), 8) << "the bound is the present count, 8";
  EXPECT_EQ(map.entry_count(), 9) << "the ninth key is still added";
  EXPECT_EQ(map.of_get_value("k8"), 8);
  EXPECT_EQ(map.of_extend_hash(1), -1);
  EXPECT_EQ(map.of_set_max_capacity(-5), 1);
  EXPECT_EQ(map.of_extend_hash(1), 1) << "no bound after a negative one";
  EXPECT_EQ(map.of_get_capacity(), 16);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(map.of_get_value("k" + std::to_string(i)), i);
  EXPECT_EQ(map.of_extend_hash(0), 1);
  EXPECT_EQ(map.of_get_capacity(), 16);
}

TEST(n_cst_hash, requested_capacity) {
  const struct {
    std::int32_t request;
    std::int32_t heads;
  } cases[] = {{8, 8}, {9, 16}, {16, 16}, {17, 32}, {32, 32}, {262143, 262144}, {262144, 524288}};
  for (const auto& c : cases) {
    n_cst_unicode_hash_long map;
    EXPECT_EQ(map.of_set_capacity(c.request), 1) << c.request;
    EXPECT_EQ(map.of_get_capacity(), c.heads) << c.request;
  }
}

TEST(n_cst_hash, keys_listed_head_by_head_newest_first) {
  n_cst_hash_long map;
  // Hashes: "a" 100 and "h" 107 share head 3 (mod 7 = 2), "b" 101 goes to head 4.
  map.of_set_value("a", 1);
  map.of_set_value("b", 2);
  map.of_set_value("h", 3);
  std::vector<std::string> keys;
  EXPECT_EQ(map.of_get_keys(keys), 3);
  EXPECT_EQ(keys, (std::vector<std::string>{"h", "a", "b"}));

  n_cst_unicode_hash_long umap;
  umap.of_set_value(utf16le::from_units(u"x"), 1);
  umap.of_set_value(utf16le::from_units(u"y"), 2);
  std::vector<blob> blob_keys{blob{9}};
  EXPECT_EQ(umap.of_get_keys(blob_keys), 2);
  std::sort(blob_keys.begin(), blob_keys.end());
  EXPECT_EQ(blob_keys, (std::vector<blob>{blob{0x78, 0x00}, blob{0x79, 0x00}}));
}

TEST(n_cst_hash, abstract_tables_make_no_entries) {
  n_cst_hash table;
  EXPECT_EQ(table.of_get_hash_entry("abc"), nullptr);
  EXPECT_EQ(table.entry_count(), 0);
  EXPECT_EQ(table.of_create_entry(), nullptr);
}

}  // namespace
