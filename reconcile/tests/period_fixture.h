// Journal rows of both categories around April 2011 for the report and chart tests.
#pragma once

#include "reconcile/tests/reconcile_fixture.h"

namespace reconcile_test {

class period_fixture : public reconcile_fixture {
 protected:
  void SetUp() override {
    reconcile_fixture::SetUp();
    journal("2011-03-31", 1, "50.00", "0", "现金");  // before the range: counts in the balance
    journal("2011-04-01", 1, "100.00", "0", "现金");
    journal("2011-04-01", 2, "0", "30.50", "现金");
    journal("2011-04-01", 3, "1000.00", "0", "银行");
    journal("2011-04-02", 1, "0", "20.00", "现金");
    journal("2011-04-03", 1, "0", "250.25", "银行");
    journal("2011-04-03", 2, "0.10", "0", "银行");
    journal("2011-04-03", 3, "0.20", "0", "现金");
    journal("2011-05-01", 1, "7.00", "0", "现金");  // after the range
    commit();
  }
};

}  // namespace reconcile_test
