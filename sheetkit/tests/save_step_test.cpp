// The one save rule on a temporary database: two report controls (staff with a changed, a
// deleted and a new row; settlement methods with a new row) and one embedded statement,
// written through sheetkit::save. Every refusal (either control's update, the statement, the
// COMMIT, the prepare hook) rolls everything back, keeps every pending row, value and state,
// shows the reason once before the window's text, and the next save writes each row once.
#include "sheetkit/save_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/message/tests/recorded_sign.h"
#include "runtime/report/report_control.h"
#include "runtime/result_codes.h"
#include "runtime/ui/application.h"
#include "runtime/ui/scripted_dialogs.h"
#include "test_support/sqlite_connection.h"
#include "test_support/temp_database.h"

namespace {

class save_step_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    ASSERT_EQ(db_.open("save_step_src"), "");
    // Foreign keys on, so that a deferred one can refuse the COMMIT.
    rt::sqlca.DBMS = "ODBC";
    rt::sqlca.DBParm = "ConnectString='DSN=save_step_src;FKSupport=1'";
    ASSERT_EQ(rt::sqlca.connect(), 0) << rt::sqlca.SQLErrText;
    for (auto& [control, name] : {std::pair{&staff_, "dw_yyzl"}, std::pair{&methods_, "dw_jsfs"}}) {
      ASSERT_EQ(control->set_definition(name), 1) << control->last_error();
      control->SetTransObject(rt::sqlca);
    }
    make_pending();
  }
  void TearDown() override { rt::sqlca.disconnect(); }

  // The tables as they start, read into the controls, with the same changes pending:
  // 001 renamed, 002 deleted, 003 new; a new method.
  void make_pending() {
    run({"drop trigger if exists r", "drop table if exists 测试子", "drop table if exists 测试父",
         "delete from 人员资料", "delete from 结算方式", "delete from 银行资料",
         "insert into 人员资料 (编号, 姓名) values ('001', '甲'), ('002', '乙')",
         "insert into 结算方式 values ('现金')"});
    for (rt::report_control* control : {&staff_, &methods_}) {
      ASSERT_GE(control->Retrieve(), 1) << control->last_error();
    }
    ASSERT_EQ(staff_.SetItem(1, "姓名", rt::report_value::text("甲改")), 1);
    ASSERT_EQ(staff_.DeleteRow(2), 1);
    const std::int32_t row = staff_.InsertRow(0);
    ASSERT_EQ(staff_.SetItem(row, "编号", rt::report_value::text("003")), 1);
    ASSERT_EQ(staff_.SetItem(row, "姓名", rt::report_value::text("丙")), 1);
    ASSERT_EQ(methods_.SetItem(methods_.InsertRow(0), "结算方式", rt::report_value::text("支票")),
              1);
    finished_.clear();
    dialogs_.boxes.clear();
  }

  // Runs statements on sqlca and commits them (a DELETE may find no row).
  static void run(const std::vector<std::string>& sqls) {
    for (const std::string& sql : sqls) {
      const int rc = rt::sqlca.execute(sql, {});
      ASSERT_TRUE(rc == rt::sqlcode::ok || rc == rt::sqlcode::not_found)
          << sql << ": " << rt::sqlca.SQLErrText;
    }
    ASSERT_EQ(rt::sqlca.commit(), 0) << rt::sqlca.SQLErrText;
  }

  // What the database holds: staff, methods and bank accounts, one text per table.
  static std::vector<std::string> stored() {
    std::vector<std::string> out;
    for (const char* sql : {"select 编号 || ':' || 姓名 from 人员资料 order by 编号",
                            "select 结算方式 from 结算方式 order by 结算方式",
                            "select 开户行名称 || ':' || 账号 from 银行资料"}) {
      rt::sql_rows rows;
      EXPECT_GE(rt::sqlca.select_rows(sql, {}, rows), 0) << rt::sqlca.SQLErrText;
      std::string table;
      for (const auto& r : rows.rows) table += r[0].value_or("~") + " ";
      out.push_back(table);
    }
    return out;
  }

  // The pending state of both controls: counts and the values typed.
  std::vector<std::string> pending() {
    return {std::to_string(staff_.ModifiedCount()),
            std::to_string(staff_.DeletedCount()),
            std::to_string(methods_.ModifiedCount()),
            staff_.GetItemString(1, "姓名").value_or(""),
            staff_.GetItemString(2, "编号").value_or(""),
            methods_.GetItemString(2, "结算方式").value_or("")};
  }

  sheetkit::save_step step(const std::function<bool()>& prepare = {}) {
    return {.controls = {&staff_, &methods_},
            .embedded_sql = {{"insert into 银行资料 (开户行名称, 账号) values (?, ?)",
                              {rt::sql_text("工行"), rt::sql_text("6222")}}},
            .prepare = prepare,
            .finish = [this](bool written) { finished_.push_back(written); }};
  }

  // Another program's trigger (made by `sql`, which may first drop one) refuses every new
  // settlement method, after the first control's rows were written: the save is refused with
  // the trigger's reason.
  void expect_the_methods_refused(test_support::sqlite_connection& other, const std::string& sql) {
    ASSERT_EQ(other.exec((sql + "create trigger r before insert on 结算方式 begin "
                                "select raise(abort, 'method refused'); end")
                             .c_str()),
              SQLITE_OK);
    dialogs_.boxes.clear();
    EXPECT_FALSE(sheetkit::save(step(), "保存失败"));
    EXPECT_EQ(dialogs_.texts(),
              (std::vector<std::string>{"[SQLite]method refused (19)", "保存失败"}));
  }

  test_support::temp_database db_;
  rt::report_control staff_;
  rt::report_control methods_;
  rt::scripted_dialogs dialogs_;
  std::vector<bool> finished_;
};

const std::vector<std::string> kBefore = {"001:甲 002:乙 ", "现金 ", ""};
const std::vector<std::string> kAfter = {"001:甲改 003:丙 ", "支票 现金 ", "工行:6222 "};
const std::vector<std::string> kPending = {"3", "1", "1", "甲改", "003", "支票"};
const std::vector<std::string> kNothingPending = {"0", "0", "0", "甲改", "003", "支票"};

TEST_F(save_step_test, EverythingWrittenAndCommittedClearsThePendingStates) {
  EXPECT_TRUE(sheetkit::save(step(), "保存失败"));
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_EQ(stored(), kAfter);
  EXPECT_EQ(pending(), kNothingPending);
  EXPECT_EQ(finished_, std::vector<bool>{true});
  // Committed: a rollback now takes nothing back.
  rt::sqlca.rollback();
  EXPECT_EQ(stored(), kAfter);
}

TEST_F(save_step_test, ARefusalRollsEverythingBackKeepsAllPendingAndTheNextSaveWritesOnce) {
  struct Case {
    const char* why;
    std::vector<std::string> refuse;  // committed before the save
    std::vector<std::string> mend;    // committed before the second save
    bool prepare_refuses;
    const char* reason;  // a part of the reason shown first; nullptr: no reason box
  };
  const Case cases[] = {
      {"the first control's update",
       {"create trigger r before insert on 人员资料 begin select raise(abort, 'staff refused'); "
        "end"},
       {"drop trigger r"},
       false,
       "staff refused"},
      {"the second control's update, after the first was written",
       {"create trigger r before insert on 结算方式 begin select raise(abort, 'method refused'); "
        "end"},
       {"drop trigger r"},
       false,
       "method refused"},
      {"the embedded SQL, after both controls were written",
       {"create trigger r before insert on 银行资料 begin select raise(abort, 'bank refused'); "
        "end"},
       {"drop trigger r"},
       false,
       "bank refused"},
      {"the embedded SQL writing no row (a trigger ignores it)",
       {"create trigger r before insert on 银行资料 begin select raise(ignore); end"},
       {"drop trigger r"},
       false,
       nullptr},
      {"the COMMIT, after everything was written",
       {"create table 测试父 (id integer primary key)",
        "create table 测试子 (pid integer references 测试父(id) deferrable initially deferred)",
        "create trigger r after insert on 银行资料 begin insert into 测试子 values (999); end"},
       {"insert into 测试父 values (999)"},
       false,
       "FOREIGN KEY"},
      {"the prepare hook, before anything was written", {}, {}, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    make_pending();
    run(c.refuse);
    bool refuse = c.prepare_refuses;
    EXPECT_FALSE(sheetkit::save(step([&refuse] { return !refuse; }), "保存失败"));
    std::vector<std::string> texts = dialogs_.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "保存失败");
    if (c.reason) {
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_NE(texts[0].find(c.reason), std::string::npos) << texts[0];
      EXPECT_EQ(dialogs_.boxes[0].title, "提示");
    } else {
      EXPECT_EQ(texts.size(), 1u);
    }
    EXPECT_EQ(stored(), kBefore);
    EXPECT_EQ(pending(), kPending);
    EXPECT_EQ(finished_, std::vector<bool>{false});

    run(c.mend);
    refuse = false;
    dialogs_.boxes.clear();
    EXPECT_TRUE(sheetkit::save(step([&refuse] { return !refuse; }), "保存失败"));
    EXPECT_TRUE(dialogs_.boxes.empty());
    EXPECT_EQ(stored(), kAfter);
    EXPECT_EQ(pending(), kNothingPending);
    EXPECT_EQ(finished_, (std::vector<bool>{false, true}));
  }
}

// The database ends a save's transaction by itself (a full disk; here a trigger's ROLLBACK
// stands for it). Every later save is all-or-nothing again: a refusal after the first
// control was written leaves nothing written and is told, and the retry writes each row once.
TEST_F(save_step_test, AfterTheDatabaseRolledBackBySelfEverySaveIsAllOrNothingAgain) {
  test_support::sqlite_connection other;  // another program frees the space, refuses a row
  ASSERT_TRUE(other.open(db_.file()));
  ASSERT_EQ(other.exec("create trigger r before insert on 银行资料 begin "
                       "select raise(rollback, 'database or disk is full'); end"),
            SQLITE_OK);
  EXPECT_FALSE(sheetkit::save(step(), "保存失败"));
  EXPECT_EQ(dialogs_.texts(),
            (std::vector<std::string>{"[SQLite]database or disk is full (19)", "保存失败"}));
  EXPECT_EQ(stored(), kBefore);
  EXPECT_EQ(pending(), kPending);

  // Space again, but the second control's new row is refused after the first's were written.
  ASSERT_NO_FATAL_FAILURE(expect_the_methods_refused(other, "drop trigger r; "));
  EXPECT_EQ(stored(), kBefore) << "the first control's rows are not written";
  EXPECT_EQ(pending(), kPending);

  ASSERT_EQ(other.exec("drop trigger r"), SQLITE_OK);
  dialogs_.boxes.clear();
  EXPECT_TRUE(sheetkit::save(step(), "保存失败"));
  EXPECT_TRUE(dialogs_.boxes.empty()) << dialogs_.texts().front();
  EXPECT_EQ(stored(), kAfter);
  EXPECT_EQ(pending(), kNothingPending);
  EXPECT_EQ(other.rows("select count(*) from 人员资料 where 编号 = '003'"), "1;");
}

// A full database (no page may be added past the limit) ends the save's transaction by
// itself. With room again, a refusal after the first control was written leaves nothing
// written, and the retry writes each row once.
TEST_F(save_step_test, AfterAFullDatabaseEverySaveIsAllOrNothingAgain) {
  test_support::sqlite_connection other;
  ASSERT_TRUE(other.open(db_.file()));
  constexpr int kMore = 300;  // more than the pages the file has room for
  for (int i = 0; i < kMore; ++i) {
    const std::int32_t row = staff_.InsertRow(0);
    ASSERT_EQ(staff_.SetItem(row, "编号", rt::report_value::text("N" + std::to_string(i))), 1);
    ASSERT_EQ(staff_.SetItem(row, "姓名", rt::report_value::text("满满当当的一个很长的名字")), 1);
  }
  const auto staff_count = [&other] { return other.value("select count(*) from 人员资料"); };
  // The limit holds for sqlca's connection, which writes the save.
  const auto room = [](const char* pages) {
    rt::sqlca.execute(std::string("pragma max_page_count = ") + pages, {});
    rt::sqlca.rollback();
  };
  room(other.value("pragma page_count").c_str());
  EXPECT_FALSE(sheetkit::save(step(), "保存失败"));
  EXPECT_EQ(dialogs_.texts(),
            (std::vector<std::string>{"[SQLite]database or disk is full (13)", "保存失败"}));
  EXPECT_EQ(staff_count(), "2");
  EXPECT_EQ(staff_.ModifiedCount(), kMore + 3);

  room("1000000");
  ASSERT_NO_FATAL_FAILURE(expect_the_methods_refused(other, ""));
  EXPECT_EQ(staff_count(), "2") << "the first control's rows are not written";
  EXPECT_EQ(other.value("select 姓名 from 人员资料 where 编号 = '001'"), "甲");

  ASSERT_EQ(other.exec("drop trigger r"), SQLITE_OK);
  dialogs_.boxes.clear();
  EXPECT_TRUE(sheetkit::save(step(), "保存失败"));
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_EQ(staff_count(), std::to_string(2 - 1 + 1 + kMore));
  EXPECT_EQ(other.value("select count(*) from 人员资料 where 编号 = 'N0'"), "1");
  EXPECT_EQ(staff_.ModifiedCount(), 0);
}

TEST_F(save_step_test, FinishRunsAfterTheCommitOrRollbackAndBeforeTheStatesAreCleared) {
  std::vector<std::string> seen_in_finish;
  sheetkit::save_step s = step();
  s.finish = [&](bool written) {
    seen_in_finish.push_back(stored()[0]);
    // A cell set on success does not count as a change afterwards.
    if (written) staff_.SetItem(1, "办公电话", rt::report_value::text("6688"));
  };
  run({"create trigger r before insert on 银行资料 begin select raise(abort, 'no'); end"});
  EXPECT_FALSE(sheetkit::save(s, "保存失败"));
  run({"drop trigger r"});
  EXPECT_TRUE(sheetkit::save(s, "保存失败"));
  // Rolled back before the first finish, committed before the second.
  EXPECT_EQ(seen_in_finish, (std::vector<std::string>{"001:甲 002:乙 ", "001:甲改 003:丙 "}));
  EXPECT_EQ(staff_.ModifiedCount(), 0);
  EXPECT_EQ(staff_.GetItemString(1, "办公电话"), "6688");
}

TEST_F(save_step_test, TheWholeSaveIsOneWait) {
  const rt_test::recorded_sign sign;
  EXPECT_TRUE(sheetkit::save(step(), "保存失败"));
  EXPECT_EQ(sign.changes, "+-");
}

}  // namespace
