// A fixture database for the reconciliation and report windows: the program's start-up
// connected to a wlbj.db made by the setup tool, with ways to add journal rows and
// statement lines and to read tables back with plain SQL.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

#include "app/tests/app_fixture.h"
#include "reconcile/w_yhckdz.h"
#include "runtime/report/report_control.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/tests/operator_keys.h"

namespace reconcile_test {

class reconcile_fixture : public app_test::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    start([] {});
  }

  // One journal row; amounts as decimal text, "" for empty.
  void journal(const char* date, int seq, const char* debit, const char* credit, const char* kind,
               const char* tick = "0", const char* tick_date = "") {
    ASSERT_EQ(
        rt::sqlca.execute(
            "insert into 收入支出明细表 (日期, 当日序号, 摘要, 借方金额, 贷方金额, 类别, "
            "勾对, 勾对日期) values (?, ?, ?, ?, ?, ?, ?, ?)",
            {rt::sql_text(date), rt::sql_int(seq), rt::sql_text(std::string(kind) + "业务"),
             opt(debit), opt(credit), rt::sql_text(kind), rt::sql_text(tick), opt(tick_date)}),
        0)
        << rt::sqlca.SQLErrText;
  }
  // One statement line.
  void statement(const char* date, const char* debit, const char* credit, const char* tick = "0",
                 const char* tick_date = "") {
    ASSERT_EQ(
        rt::sqlca.execute(
            "insert into 银行对账单 (日期, 银行借方, 银行贷方, 勾对, 勾对日期, 摘要) "
            "values (?, ?, ?, ?, ?, '对账单')",
            {rt::sql_text(date), opt(debit), opt(credit), rt::sql_text(tick), opt(tick_date)}),
        0)
        << rt::sqlca.SQLErrText;
  }
  void commit() { ASSERT_EQ(rt::sqlca.commit(), 0) << rt::sqlca.SQLErrText; }

  // Every row of a query as "a|b|c" (null as "").
  static std::vector<std::string> rows(const std::string& sql) {
    return query_rows(rt::sqlca, sql, "");
  }

  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // The reconciliation opened on 2011-04-01 to 2011-04-30.
  static reconcile::w_yhckdz* open_reconciliation() {
    auto* w = new reconcile::w_yhckdz;
    w->em_2->set_date(*rt::Date("2011-04-01"));
    w->em_1->set_date(*rt::Date("2011-04-30"));
    rt::Open(w);
    w->show();
    settle();
    return w;
  }

  // The 编号 of the shown rows.
  static std::vector<long> shown(rt::report_control& dw) {
    std::vector<long> ids;
    for (std::int32_t r = 1; r <= dw.RowCount(); ++r) {
      ids.push_back(
          static_cast<long>(dw.GetItemDecimal(r, "编号").value_or(rt::decimal()).to_long()));
    }
    return ids;
  }

  rt::scripted_dialogs dialogs;

 private:
  static rt::sql_value opt(const char* v) {
    return *v ? rt::sql_text(v) : rt::sql_value{rt::sql_null{}};
  }
};

}  // namespace reconcile_test
