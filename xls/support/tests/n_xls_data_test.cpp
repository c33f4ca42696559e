// Chunked buffer: chunk splits, the written bytes, a failing write and reuse after writing.
#include "xls/support/n_xls_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/storage/storagefile.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"

namespace {

namespace fs = std::filesystem;
using rt::blob;

blob bytes(std::size_t n, std::uint8_t seed) {
  blob b(n, 0);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

std::vector<std::size_t> chunk_sizes(const n_xls_data& data) {
  std::vector<std::size_t> sizes;
  for (const blob& c : data.chunks()) sizes.push_back(c.size());
  return sizes;
}

TEST(n_xls_data, chunk_splits) {
  const struct {
    const char* reason;
    std::vector<std::size_t> appends;
    std::vector<std::size_t> chunks;
  } cases[] = {
      {"one small append", {1}, {1}},
      {"one full chunk", {4048}, {4048}},
      {"a full chunk then one byte", {4048, 1}, {4048, 1}},
      {"10000 bytes at once", {10000}, {4048, 4048, 1904}},
      {"4000 then 100", {4000, 100}, {4048, 52}},
      {"empty appends open nothing", {0, 0}, {}},
  };
  for (const auto& c : cases) {
    n_xls_data data;
    blob all;
    for (std::size_t i = 0; i < c.appends.size(); ++i) {
      blob part = bytes(c.appends[i], static_cast<std::uint8_t>(i));
      EXPECT_EQ(data.of_append(part), 1);
      all += part;
    }
    EXPECT_EQ(chunk_sizes(data), c.chunks) << c.reason;
    EXPECT_EQ(data.chunk_count(), c.chunks.size()) << c.reason;
    EXPECT_EQ(data.total_size(), all.size()) << c.reason;
    blob joined;
    for (const blob& chunk : data.chunks()) joined += chunk;
    EXPECT_TRUE(joined == all) << c.reason;
  }
}

class n_xls_data_file_test : public ::testing::Test {
 protected:
  // Writes the buffer into stream "Workbook" of a new file and reads the stream back.
  blob write_and_read(n_xls_data& data, const char* name, int& result) {
    const fs::path path = dir_ / name;
    rt::storagefile file;
    EXPECT_EQ(file.open_path(path), 0);
    rt::storagestream stream;
    EXPECT_EQ(stream.open(file, "Workbook"), 0);
    result = data.of_write(stream);
    EXPECT_EQ(stream.close(), 0);
    EXPECT_EQ(file.close(), 0);
    auto r = reader_check::ole_dump(path, "Workbook", dir_ / "copy.bin");
    EXPECT_TRUE(r.ok()) << r.errors;
    return blob::from_string(reader_check::read_file(dir_ / "copy.bin"));
  }

  test_support::temp_folder folder_{"n_xls_data_test"};
  const fs::path& dir_ = folder_.path();
};

TEST_F(n_xls_data_file_test, written_bytes_are_the_appends_in_order_and_buffer_is_reusable) {
  n_xls_data data;
  blob all;
  for (std::size_t n : {3u, 4045u, 9000u, 1u}) {
    blob part = bytes(n, static_cast<std::uint8_t>(n));
    data.of_append(part);
    all += part;
  }
  int result = 0;
  EXPECT_TRUE(write_and_read(data, "first.xls", result) == all);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(data.chunk_count(), 0u) << "counters reset after writing";
  EXPECT_EQ(data.total_size(), 0u);
  EXPECT_TRUE(data.chunks().empty());

  blob again = bytes(100, 9);
  data.of_append(again);
  EXPECT_EQ(chunk_sizes(data), std::vector<std::size_t>{100}) << "a fresh first chunk";
  EXPECT_TRUE(write_and_read(data, "second.xls", result) == again);
  EXPECT_EQ(result, 1);
}

TEST(n_xls_data, empty_buffer_writes_nothing) {
  n_xls_data data;
  rt::storagestream not_open;
  EXPECT_EQ(data.of_write(not_open), 1) << "no chunk, no write, nothing to fail";
}

TEST(n_xls_data, failing_write_is_passed_on_and_buffer_still_emptied) {
  n_xls_data data;
  data.of_append(bytes(5000, 1));
  rt::storagestream not_open;  // every write fails
  EXPECT_EQ(data.of_write(not_open), -1);
  EXPECT_EQ(data.chunk_count(), 0u);
  data.of_append(bytes(10, 2));
  EXPECT_EQ(chunk_sizes(data), std::vector<std::size_t>{10});
}

// A stream whose second write fails: the later chunks are still offered, the result is -1.
class failing_second_write : public rt::storagestream {
 public:
  long write(const blob& b) override {
    ++calls;
    return calls == 2 ? -1 : static_cast<long>(b.size());
  }
  int calls = 0;
};

TEST(n_xls_data, one_failed_chunk_fails_the_write) {
  n_xls_data data;
  data.of_append(bytes(3 * 4048, 3));
  failing_second_write stream;
  EXPECT_EQ(data.of_write(stream), -1);
  EXPECT_EQ(stream.calls, 3);
}

#ifndef NDEBUG
// With assertions on, a chunk opened behind one that is not full is caught at once: the
// chunk boundaries would no longer fall at multiples of 4048.
TEST(n_xls_data_death, a_chunk_opened_early_is_caught) {
  n_xls_data data;
  data.of_append(bytes(10, 1));
  EXPECT_DEATH(data.of_add_item(), "before the last one is full");
}
#endif

}  // namespace
