// The transaction object on a database that other programs use at the same time: a read
// keeps no snapshot (another connection's commits are seen at once, checkpoints can run), a
// read never ends a save in progress, a held database is waited for within the bound and
// refused with its reason, a committed row is in the database file itself, and nothing is
// left beside the file once the last connection has gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/message/wait_sign.h"
#include "runtime/sql/transaction.h"
#include "test_support/sqlite_connection.h"
#include "test_support/temp_database.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::clock_type;
using test_support::seconds_since;
using test_support::sqlite_connection;
constexpr double kBound = test_support::kBusyWaitSeconds;

std::int64_t methods(rt::transaction& tr, const char* name) {
  std::optional<std::int64_t> n;
  tr.select_into("select count(*) from 结算方式 where 结算方式 = ?", {rt::sql_text(name)}, {&n});
  return n.value_or(-1);
}

class transaction_shared_database_test : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(db_.open("wlbj_shared"), ""); }
  test_support::temp_database db_;
};

TEST_F(transaction_shared_database_test, AReadKeepsNoSnapshotAndNoCheckpointWaitsForIt) {
  sqlite_connection other;
  ASSERT_TRUE(other.open(db_.file()));
  EXPECT_EQ(methods(db_.tr, "汇票"), 0);
  ASSERT_EQ(other.exec("insert into 结算方式 values ('汇票')"), SQLITE_OK);
  // The next read sees the other program's row; its own read ended before it.
  EXPECT_EQ(methods(db_.tr, "汇票"), 1);
  // No reader holds an old state: a checkpoint that must wait for every reader completes.
  EXPECT_EQ(other.value("pragma wal_checkpoint(truncate)"), "0");
}

TEST_F(transaction_shared_database_test, AReadNeverEndsASaveInProgress) {
  sqlite_connection other;
  ASSERT_TRUE(other.open(db_.file()));
  ASSERT_EQ(db_.tr.execute("insert into 结算方式 values ('本票')", {}), 0);
  EXPECT_EQ(methods(db_.tr, "本票"), 1);  // read inside the save
  ASSERT_TRUE(db_.tr.last_identity());
  EXPECT_EQ(other.value("select count(*) from 结算方式 where 结算方式 = '本票'"), "0");
  ASSERT_EQ(db_.tr.rollback(), 0);
  EXPECT_EQ(methods(db_.tr, "本票"), 0) << "the reads committed nothing";
}

TEST_F(transaction_shared_database_test, AHeldDatabaseIsRefusedWithinTheBoundWithItsReason) {
  sqlite_connection other;
  ASSERT_TRUE(other.open(db_.file()));
  ASSERT_EQ(other.exec("begin exclusive"), SQLITE_OK);
  const auto start = clock_type::now();
  EXPECT_EQ(db_.tr.execute("insert into 结算方式 values ('电汇')", {}), -1);
  const double waited = seconds_since(start);
  EXPECT_EQ(rt::failure_reason(db_.tr), rt::kDatabaseBusyText) << db_.tr.SQLErrText;
  EXPECT_EQ(db_.tr.SQLDBCode, SQLITE_BUSY);
  EXPECT_GE(waited, kBound / 2) << "the database is waited for";
  EXPECT_LE(waited, kBound + 0.5) << "within the bound";
  ASSERT_EQ(db_.tr.rollback(), 0);
  // Reads go on meanwhile: the log keeps what the holder has not committed apart.
  EXPECT_EQ(methods(db_.tr, "电汇"), 0);
  ASSERT_EQ(other.exec("commit"), SQLITE_OK);
  ASSERT_EQ(db_.tr.execute("insert into 结算方式 values ('电汇')", {}), 0);
  ASSERT_EQ(db_.tr.commit(), 0);
  EXPECT_EQ(other.value("select count(*) from 结算方式 where 结算方式 = '电汇'"), "1");
}

// Counts the wait's ticks (and runs `also` at each) while alive.
class tick_counter {
 public:
  explicit tick_counter(std::function<void(int)> also = {}) : also_(std::move(also)) {
    previous_ = rt::set_wait_tick([this] {
      ++ticks_;
      if (also_) also_(ticks_);
    });
  }
  ~tick_counter() { rt::set_wait_tick(std::move(previous_)); }
  tick_counter(const tick_counter&) = delete;
  tick_counter& operator=(const tick_counter&) = delete;
  int ticks() const { return ticks_; }

 private:
  std::function<void(int)> also_;
  std::function<void()> previous_;
  int ticks_ = 0;
};

TEST_F(transaction_shared_database_test, TheWaitForAHeldDatabaseTicksThroughoutAndKeepsItsBound) {
  sqlite_connection other;
  ASSERT_TRUE(other.open(db_.file()));
  ASSERT_EQ(other.exec("begin exclusive"), SQLITE_OK);
  std::vector<double> at;
  const auto start = clock_type::now();
  const tick_counter counter([&](int) { at.push_back(seconds_since(start)); });
  EXPECT_EQ(db_.tr.execute("insert into 结算方式 values ('网银')", {}), -1);
  const double waited = seconds_since(start);
  EXPECT_EQ(rt::failure_reason(db_.tr), rt::kDatabaseBusyText) << db_.tr.SQLErrText;
  EXPECT_GE(waited, kBound - 0.5) << "the database is waited for";
  EXPECT_LE(waited, kBound + 0.5) << "within the bound";
  // The windows are painted at least every half second of the wait, to its end.
  ASSERT_GE(counter.ticks(), 6);
  EXPECT_LT(at.front(), 0.5);
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i] - at[i - 1], 0.5) << i;
  EXPECT_GT(at.back(), waited - 0.5);
  ASSERT_EQ(db_.tr.rollback(), 0);
}

TEST_F(transaction_shared_database_test, ASaveWaitingForAHeldDatabaseWritesOnceWhenItIsLetGo) {
  // Alike whether the save's transaction was begun first (as the save rule does) or opens
  // with its first write.
  struct Case {
    bool begun;
    const char* held;
    const char* saved;
  };
  for (const Case c : {Case{false, "支票", "汇兑"}, Case{true, "本票", "托收承付"}}) {
    SCOPED_TRACE(c.begun ? "begun" : "opened by the write");
    sqlite_connection other;
    ASSERT_TRUE(other.open(db_.file()));
    const std::string held = "'" + std::string(c.held) + "'";
    ASSERT_EQ(other.exec(("begin exclusive; insert into 结算方式 values (" + held + ")").c_str()),
              SQLITE_OK);
    if (c.begun) {
      ASSERT_EQ(db_.tr.begin(), 0) << db_.tr.SQLErrText;
    }
    // The other program commits during the wait: the save's later attempt reads the database
    // as it is then, not as its first attempt found it.
    const auto start = clock_type::now();
    const tick_counter counter([&](int tick) {
      if (tick == 3) {
        EXPECT_EQ(other.exec("commit"), SQLITE_OK);
      }
    });
    const std::string saved = "'" + std::string(c.saved) + "'";
    ASSERT_EQ(db_.tr.execute("insert into 结算方式 values (" + saved + ")", {}), 0)
        << db_.tr.SQLErrText;
    ASSERT_EQ(db_.tr.execute(
                  "update 结算方式 set 结算方式 = " + saved + " where 结算方式 = " + saved, {}),
              0);
    ASSERT_EQ(db_.tr.commit(), 0) << db_.tr.SQLErrText;
    // The attempt after the other program's commit goes through.
    EXPECT_EQ(counter.ticks(), 3);
    EXPECT_LT(seconds_since(start), kBound / 2);
    for (const std::string& value : {saved, held}) {
      EXPECT_EQ(other.value(("select count(*) from 结算方式 where 结算方式 = " + value).c_str()),
                "1");
    }
  }
}

TEST_F(transaction_shared_database_test, AWriteAfterAnotherProgramsCommitDoesNotWait) {
  sqlite_connection other;
  ASSERT_TRUE(other.open(db_.file()));
  EXPECT_EQ(methods(db_.tr, "信用卡"), 0);
  ASSERT_EQ(other.exec("insert into 结算方式 values ('信用卡')"), SQLITE_OK);
  const auto start = clock_type::now();
  ASSERT_EQ(db_.tr.execute("insert into 结算方式 values ('托收')", {}), 0) << db_.tr.SQLErrText;
  ASSERT_EQ(db_.tr.commit(), 0);
  EXPECT_LT(seconds_since(start), kBound / 2) << "no wait on an old state";
  EXPECT_EQ(methods(db_.tr, "信用卡"), 1);
}

TEST_F(transaction_shared_database_test, ACommittedRowIsInTheDatabaseFileAlone) {
  const test_support::temp_folder backup("cashbook_backup");
  ASSERT_EQ(db_.tr.execute("insert into 结算方式 values ('现金支票')", {}), 0);
  ASSERT_EQ(db_.tr.commit(), 0);
  // The common backup: the database file copied while the program runs, without its log.
  const fs::path copy = backup.path() / "wlbj.db";
  fs::copy_file(db_.file(), copy);
  sqlite_connection copied;
  ASSERT_TRUE(copied.open(copy));
  EXPECT_EQ(copied.value("select count(*) from 结算方式 where 结算方式 = '现金支票'"), "1");
  EXPECT_EQ(copied.value("pragma quick_check"), "ok");
}

TEST_F(transaction_shared_database_test, NothingIsLeftBesideTheFileAfterTheLastConnection) {
  ASSERT_EQ(db_.tr.execute("insert into 结算方式 values ('转账支票')", {}), 0);
  ASSERT_EQ(db_.tr.commit(), 0);
  ASSERT_TRUE(fs::exists(db_.dir / "wlbj.db-wal"));
  ASSERT_EQ(db_.tr.disconnect(), 0);
  EXPECT_FALSE(fs::exists(db_.dir / "wlbj.db-wal"));
  EXPECT_FALSE(fs::exists(db_.dir / "wlbj.db-shm"));
}

}  // namespace
