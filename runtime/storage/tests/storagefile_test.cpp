// Compound document file and stream: written bytes come back exactly through olefile, the
// exclusive lock, and failures that leave no file or lock behind.
#include "runtime/storage/storagefile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "runtime/storage/storagestream.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"

namespace {

namespace fs = std::filesystem;
using rt::blob;
using rt::storagefile;
using rt::storagestream;

// Each test gets a temporary folder of its own, drives storagefile and storagestream on real paths
// and then looks at their results and at what is left on disk. The fixture supplies bytes computed
// from their position, a helper that writes them as one stream in chunks, and a reader that
// extracts the stream again for the test to compare. Tests of the lock open a second object on the
// same path while the first is still alive.
class storagefile_test : public ::testing::Test {
 protected:
  static blob pattern(std::size_t size) {
    blob b(size, 0);
    // 131 is odd, so the product alone repeats every 256 bytes; the quotient changes every 977
    // bytes and tells later blocks apart: byte 1024 is 1 where byte 0 is 0.
    for (std::size_t i = 0; i < size; ++i)
      b[i] = static_cast<std::uint8_t>((i * 131 + i / 977) & 0xFF);
    return b;
  }

  // Writes `bytes` into stream "Workbook" in chunks of `chunk` bytes.
  static void write_file(const fs::path& path, const blob& bytes, std::size_t chunk) {
    storagefile file;
    ASSERT_EQ(file.open_path(path), 0);
    storagestream stream;
    ASSERT_EQ(stream.open(file, "Workbook"), 0);
    for (std::size_t pos = 0; pos < bytes.size(); pos += chunk) {
      // mid clips the last chunk: 5000 bytes in chunks of 4048 go out as 4048 and then 952.
      blob part = bytes.mid(pos, chunk);
      ASSERT_EQ(stream.write(part), static_cast<long>(part.size()));
    }
    EXPECT_EQ(stream.close(), 0);
    EXPECT_EQ(file.close(), 0);
  }

  static blob read_back(const fs::path& path, const fs::path& copy) {
    auto r = reader_check::ole_dump(path, "Workbook", copy);
    // A fatal assertion cannot be used in a function that returns a value, so a failed dump is
    // recorded and the read still runs.
    EXPECT_TRUE(r.ok()) << r.errors;
    EXPECT_NE(r.output.find("\"issues\": []"), std::string::npos) << r.output;
    return blob::from_string(reader_check::read_file(copy));
  }

  test_support::temp_folder folder_{"storage_test"};
  // Taken from folder_, so it must be declared after it.
  const fs::path& dir_ = folder_.path();
};

TEST_F(storagefile_test, streams_of_1kb_and_7mb_read_back_exactly) {
  // 1024 bytes lie below the 4096-byte cutoff under which a compound file keeps a stream in small
  // blocks; the second size leaves a partly filled last block.
  const struct {
    const char* name;
    std::size_t size;
  } cases[] = {{"one KB stream (small blocks)", 1024}, {"7 MB stream", 7 * 1024 * 1024 + 123}};
  for (const auto& c : cases) {
    const fs::path path = dir_ / "book.xls";
    const blob bytes = pattern(c.size);
    write_file(path, bytes, 4048);
    blob back = read_back(path, dir_ / "copy.bin");
    EXPECT_EQ(back.size(), bytes.size()) << c.name;
    EXPECT_TRUE(back == bytes) << c.name;
  }
}

TEST_F(storagefile_test, existing_file_is_replaced) {
  const fs::path path = dir_ / "old.xls";
  std::ofstream(path) << std::string(100000, 'x');
  write_file(path, pattern(5000), 4048);
  EXPECT_TRUE(read_back(path, dir_ / "copy.bin") == pattern(5000));
}

TEST_F(storagefile_test, second_opener_is_refused_while_open) {
  const fs::path path = dir_ / "locked.xls";
  storagefile first;
  ASSERT_EQ(first.open_path(path), 0);
  storagefile second;
  EXPECT_LT(second.open_path(path), 0);
  EXPECT_FALSE(second.is_open());
  EXPECT_LT(first.open_path(path), 0) << "an open file cannot be opened again";
  EXPECT_TRUE(fs::exists(path)) << "the refused opener must not remove the holder's file";
  EXPECT_EQ(first.close(), 0);
  // The object that was refused is used again here, so a failed open must leave it ready for
  // another try.
  EXPECT_EQ(second.open_path(path), 0) << "the lock ends with close";
  EXPECT_EQ(second.close(), 0);
}

TEST_F(storagefile_test, unwritable_target_leaves_nothing) {
  const fs::path missing_dir = dir_ / "no" / "such" / "book.xls";
  storagefile file;
  EXPECT_LT(file.open_path(missing_dir), 0);
  EXPECT_FALSE(file.is_open());
  EXPECT_FALSE(fs::exists(dir_ / "no"));
  EXPECT_LT(file.open_path(dir_), 0) << "a directory is no file";
  EXPECT_LT(file.close(), 0) << "closing what is not open is a failure";
}

TEST_F(storagefile_test, failed_stream_open_releases_file_and_lock) {
  const struct {
    const char* reason;
    const char* name;
  } cases[] = {{"empty name", ""}, {"name of 32 characters", "abcdefghijklmnopqrstuvwxyz012345"}};
  for (const auto& c : cases) {
    const fs::path path = dir_ / "stream.xls";
    storagefile file;
    ASSERT_EQ(file.open_path(path), 0);
    storagestream stream;
    EXPECT_LT(stream.open(file, c.name), 0) << c.reason;
    EXPECT_FALSE(file.is_open()) << c.reason;
    // file is still in scope here, so the lock can only have been released by the failed stream
    // open, not by a destructor.
    storagefile other;
    EXPECT_EQ(other.open_path(path), 0) << c.reason << ": no lock left behind";
    EXPECT_EQ(other.close(), 0);
  }
}

TEST_F(storagefile_test, stream_calls_report_misuse) {
  storagestream stream;
  EXPECT_LT(stream.write(blob{1, 2, 3}), 0) << "write on a stream that is not open";
  EXPECT_LT(stream.close(), 0);
  storagefile not_open;
  EXPECT_LT(stream.open(not_open, "Workbook"), 0);

  storagefile file;
  ASSERT_EQ(file.open_path(dir_ / "two.xls"), 0);
  ASSERT_EQ(stream.open(file, "Workbook"), 0);
  storagestream second;
  EXPECT_LT(second.open(file, "Other"), 0) << "one stream at a time";
  EXPECT_TRUE(file.is_open()) << "the open stream keeps its file";
  EXPECT_EQ(stream.close(), 0);
  // The name stays used after its stream has closed. With no stream open, this refusal also closes
  // the file, so no close of it follows.
  EXPECT_LT(second.open(file, "Workbook"), 0) << "a used name";
}

TEST_F(storagefile_test, stream_left_open_is_closed_with_the_file) {
  const fs::path path = dir_ / "auto.xls";
  {
    storagefile file;
    ASSERT_EQ(file.open_path(path), 0);
    storagestream stream;
    ASSERT_EQ(stream.open(file, "Workbook"), 0);
    ASSERT_EQ(stream.write(pattern(3000)), 3000);
    // The file is closed while its stream is still open; this must detach the stream, so that its
    // destructor finds nothing left to close.
    EXPECT_EQ(file.close(), 0);
    EXPECT_FALSE(stream.is_open());
  }
  EXPECT_TRUE(read_back(path, dir_ / "copy.bin") == pattern(3000));
}

TEST_F(storagefile_test, path_is_the_file_systems_name) {
  // Bytes that are no UTF-8 ("中" in code page 936) and UTF-8: each file under exactly them.
  for (const char* name : {"\xD6\xD0.xls", "\xE4\xB8\xAD.xls"}) {
    for (const bool replacing : {false, true}) {
      // Joining with an empty name ends the folder in a separator; the raw bytes are then appended
      // unchanged.
      const std::string path = (dir_ / "").string() + name;
      storagefile file;
      ASSERT_EQ(replacing ? file.open_replacing(path) : file.open(path), 0);
      EXPECT_EQ(file.close(), 0);
      ASSERT_TRUE(fs::exists(path)) << name;
      EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << name;
      fs::remove(path);
    }
  }
}

// The whole file or nothing: the old file stays as it was until close, which puts the new one
// in its place; a file dropped unclosed leaves the old one and nothing beside it.
TEST_F(storagefile_test, replacing_keeps_the_old_file_until_close) {
  const fs::path path = dir_ / "book.xls";
  for (const bool existed : {false, true}) {
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(existed ? "over a file" : "new") +
                   (closed ? ", closed" : ", dropped"));
      fs::remove(path);
      if (existed) std::ofstream(path) << "before";
      {
        storagefile file;
        ASSERT_EQ(file.open_replacing(path), 0);
        storagestream stream;
        ASSERT_EQ(stream.open(file, "Workbook"), 0);
        ASSERT_EQ(stream.write(pattern(3000)), 3000);
        // Until close the new file has no entry under this name, so the path exists just when an
        // old file was there.
        EXPECT_EQ(fs::exists(path), existed);
        storagefile second;
        if (existed) {
          EXPECT_EQ(reader_check::read_file(path), "before");
          EXPECT_LT(second.open_replacing(path), 0) << "the old file is held locked";
        }
        // Without the close, the end of the scope destroys stream before file: the first closes
        // its child, the second drops what was written.
        if (closed) {
          EXPECT_EQ(file.close(), 0);
        }
      }
      EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
                existed || closed ? 1 : 0);
      if (closed) {
        EXPECT_TRUE(read_back(path, dir_ / "copy.bin") == pattern(3000));
        // The copy lies in the counted folder and would make the next round find one entry too
        // many.
        fs::remove(dir_ / "copy.bin");
      } else if (existed) {
        EXPECT_EQ(reader_check::read_file(path), "before");
      }
    }
  }
}

TEST_F(storagefile_test, failing_write_is_reported) {
  // A file-size limit makes the file system refuse bytes past 64 KB.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default; with the signal
  // ignored, the write fails with EFBIG instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit drops, so the saved value can be set again without privileges.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  bool failure_seen = false;
  std::string cause;
  {
    storagefile file;
    ASSERT_EQ(file.open_path(dir_ / "full.xls"), 0);
    storagestream stream;
    ASSERT_EQ(stream.open(file, "Workbook"), 0);
    const blob chunk = pattern(4048);
    EXPECT_EQ(file.write_error(), "");
    // 64 chunks of 4048 bytes are 259072 bytes, far past the 65536 allowed. Buffering may delay
    // the refusal, so the writes and both closes are all checked.
    for (int i = 0; i < 64; ++i) failure_seen |= stream.write(chunk) < 0;
    failure_seen |= stream.close() < 0;
    failure_seen |= file.close() < 0;
    cause = file.write_error();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_TRUE(failure_seen);
  // The cause, named for the operator and kept after the close.
  EXPECT_EQ(cause, std::strerror(EFBIG));
}

}  // namespace
