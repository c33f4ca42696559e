// Ordered key set: positions in insertion order, lookups, the sort and its minimum search.
#include "xls/support/n_associated_ulong_srv.h"

#include <gtest/gtest.h>

namespace {

n_associated_ulong_srv with_keys(std::initializer_list<std::uint32_t> keys) {
  n_associated_ulong_srv set;
  for (auto k : keys) set.of_add_key(k);
  return set;
}

TEST(n_associated_ulong_srv, positions_and_lookups) {
  n_associated_ulong_srv set;
  EXPECT_EQ(set.of_add_key(7u), 1u);
  EXPECT_EQ(set.of_add_key(3u), 2u);
  EXPECT_EQ(set.of_add_key(7u), 3u) << "duplicates are stored again";
  EXPECT_EQ(set.of_get_keys_count(), 3u);
  EXPECT_EQ(set.of_get_key_index(7u), 1u) << "the first position of the key";
  EXPECT_EQ(set.of_find_key(3u), 2u);
  EXPECT_EQ(set.of_get_key_index(5u), 0u);
  EXPECT_EQ(set.of_get_key(3), 7u);
  EXPECT_FALSE(set.of_get_key(4)) << "beyond the last position";
  EXPECT_FALSE(set.of_get_key(0));
  EXPECT_EQ(set.of_add_key(std::nullopt), 0u) << "null key ignored";
  EXPECT_EQ(set.of_get_keys_count(), 3u);
  EXPECT_EQ(set.of_get_key_index(std::nullopt), 0u);
}

TEST(n_associated_ulong_srv, min_key_search) {
  auto set = with_keys({9, 5, 5, 2});
  const struct {
    std::optional<std::uint32_t> bound;
    std::uint32_t position;
  } cases[] = {{4u, 3u}, {10u, 0u}, {0u, 4u}, {9u, 1u}, {6u, 1u}, {std::nullopt, 0u}};
  for (const auto& c : cases) {
    EXPECT_EQ(set.of_get_index_min_key(c.bound), c.position) << c.bound.value_or(999);
  }
}

TEST(n_associated_ulong_srv, sort_collapses_duplicates) {
  auto set = with_keys({7, 3, 7});
  EXPECT_EQ(set.of_sort_keys(), 1);
  EXPECT_EQ(set.of_get_keys_count(), 2u);
  EXPECT_EQ(set.of_get_key(1), 3u);
  EXPECT_EQ(set.of_get_key(2), 7u);
  EXPECT_EQ(set.of_get_key_index(7u), 2u) << "the index follows the sort";
  EXPECT_EQ(set.of_add_key(1u), 3u) << "adding after a sort appends";
  EXPECT_EQ(set.of_get_index_min_key(0u), 3u);

  n_associated_ulong_srv empty;
  EXPECT_EQ(empty.of_sort_keys(), 1);
  EXPECT_EQ(empty.of_get_keys_count(), 0u);

  auto top = with_keys({4294967295u, 0, 4294967295u, 12});
  EXPECT_EQ(top.of_sort_keys(), 1);
  ASSERT_EQ(top.of_get_keys_count(), 3u);
  EXPECT_EQ(top.of_get_key(1), 0u);
  EXPECT_EQ(top.of_get_key(3), 4294967295u) << "the largest key ends the sort";
}

TEST(n_associated_ulong_srv, every_row_of_a_sheet) {
  // One key per row, looked up before it is added, as the worksheets do.
  n_associated_ulong_srv set;
  for (std::uint32_t row = 65535;; --row) {
    ASSERT_EQ(set.of_find_key(row), 0u);
    set.of_add_key(row);
    if (row == 0) break;
  }
  EXPECT_EQ(set.of_get_keys_count(), 65536u);
  EXPECT_EQ(set.of_get_key_index(0u), 65536u);
  EXPECT_EQ(set.of_get_index_min_key(100u), 65536u - 100u);
  set.of_sort_keys();
  EXPECT_EQ(set.of_get_key(65536), 65535u);
}

}  // namespace
