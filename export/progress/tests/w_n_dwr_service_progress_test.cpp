// The progress window's logic on an injected clock: the remaining-time texts, the refresh
// rule, the bar on every report, the opening steps and Cancel telling the driver first;
// and the progress bar control's messages to the native bar.
#include "export/progress/w_n_dwr_service_progress.h"

#include <gtest/gtest.h>

#include "export/progress/uo_dwr_progressbar.h"
#include "export/test_support/export_fakes.h"

namespace {

TEST(w_n_dwr_service_progress, RemainingTexts) {
  struct Case {
    std::int32_t seconds;
    std::int16_t percent;
    std::string text;
  } cases[] = {
      {65, 50, "1 Minute 5 Seconds Remaining"},
      {30, 40, "45 Seconds Remaining"},
      {8, 10, "1 Minute 10 Seconds Remaining"},
      {7, 5, "2 Minutes 15 Seconds Remaining"},
      {20, 1, "33 Minutes 0 Seconds Remaining"},
      {3600, 50, "1 Hour 0 Minutes 0 Seconds Remaining"},
      {72, 1, "1 Hour 58 Minutes 50 Seconds Remaining"},
      {200, 2, "2 Hours 43 Minutes 20 Seconds Remaining"},
      {100, 99, ""},
      {60, 100, ""},
      {10, 120, ""},                     // beyond 100: a negative estimate shows nothing
      {12, 50, "10 Seconds Remaining"},  // 12 rounds to 10
      {1, 95, ""},
      {61, 50, "1 Minute 0 Seconds Remaining"},  // 61 rounds to 60
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w_n_dwr_service_progress::of_remaining_text(c.seconds, c.percent), c.text)
        << c.seconds << " s at " << c.percent << " %";
  }
}

class w_n_dwr_service_progress_test : public ::testing::Test {
 protected:
  w_n_dwr_service_progress_test()
      : window(std::make_unique<recording_face>(record, 0, export_progress::face::size{3883, 1440}),
               n_dwr_datetime([this] { return now; })) {}

  void advance(int seconds) { now = *n_dwr_datetime().of_relativedatetime(now, seconds); }

  face_record record;
  rc_datetime now{n_dwr_datetime::of_date(2011, 3, 31), rc_time::of(23, 59, 0)};
  w_n_dwr_service_progress window;
};

TEST_F(w_n_dwr_service_progress_test, OpeningCentresSetsTheRangeAndStartsTheClock) {
  window.open(nullptr);
  EXPECT_EQ(record.title, "数据正在导出中...");
  auto& face = static_cast<recording_face&>(window.face());
  EXPECT_EQ(face.il_x, (3883 - 1883) / 2);
  EXPECT_EQ(face.il_y, (1440 - 440) / 2);
  // The constructor sends 0 to 0 and step 0, the open event 1 to 100.
  EXPECT_EQ(record.bar.ranges,
            (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0, 0}, {1, 100}}));
  EXPECT_EQ(record.bar.steps, std::vector<std::uint16_t>{0});
}

TEST_F(w_n_dwr_service_progress_test, TextRefreshesOnlyMoreThanFiveSecondsAfterTheLastTest) {
  window.open(nullptr);
  struct Step {
    int advance;
    std::int16_t percent;
    std::string text;  // the window's text after the report
  } steps[] = {
      {5, 10, ""},                      // 5 s: not yet
      {1, 10, "55 Seconds Remaining"},  // 6 s since opening: 54 rounds to 55
      {5, 20, "55 Seconds Remaining"},  // 5 s since the last test: unchanged
      {1, 0, "55 Seconds Remaining"},   // due, but 0 % leaves the text
      {6, 50, "20 Seconds Remaining"},  // 18 s at 50 %
      {10, 100, ""},                    // nothing remains: cleared
  };
  std::vector<std::int32_t> bar;
  for (const Step& s : steps) {
    advance(s.advance);
    EXPECT_EQ(window.ue_show_progress(s.percent), 1);
    EXPECT_EQ(window.remain_text(), s.text) << s.advance << " " << s.percent;
    bar.push_back(s.percent);
  }
  EXPECT_EQ(record.bar.positions, bar);  // the bar moves on every report
  EXPECT_EQ(window.progressbar().value, 100);
}

TEST_F(w_n_dwr_service_progress_test, AClockGoingWrongLeavesTheTextButMovesTheBar) {
  window.open(nullptr);
  now.date = n_dwr_datetime::kInvalidDate;
  window.ue_show_progress(40);
  EXPECT_TRUE(record.remain_texts.empty());
  EXPECT_EQ(record.bar.positions, std::vector<std::int32_t>{40});
}

TEST(uo_dwr_progressbar, SendsWhatItIsGivenWithoutClamping) {
  recording_bar native;
  uo_dwr_progressbar bar(&native);
  std::vector<std::pair<std::int32_t, std::int32_t>> changes;
  bar.valuechanged = [&](std::int32_t old_value, std::int32_t new_value) {
    changes.emplace_back(old_value, new_value);
  };
  bar.setrange(0, 70000);
  EXPECT_EQ(bar.maxvalue, 70000);
  EXPECT_EQ(native.ranges.back(), (std::pair<std::uint16_t, std::uint16_t>{0, 4464}));
  bar.setvalue(5);
  bar.setvalue(5);      // the same value still fires and sends
  bar.setvalue(90000);  // beyond the range: stored and sent unchanged
  bar.stepit();         // step 0: equal values, position unchanged
  bar.setstep(7);
  bar.stepit();
  EXPECT_EQ(changes, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                         {0, 5}, {5, 5}, {5, 90000}, {90000, 90000}, {90000, 90007}}));
  EXPECT_EQ(native.positions, (std::vector<std::int32_t>{5, 5, 90000}));
  EXPECT_EQ(native.step_its, 2);
  EXPECT_EQ(bar.value, 90007);
  uo_dwr_progressbar without_native(nullptr);  // sends to no window, keeps its state
  without_native.setvalue(3);
  EXPECT_EQ(without_native.value, 3);
}

}  // namespace
