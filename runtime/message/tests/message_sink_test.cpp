/*
 * Checks how sinks are replaced, restored and left empty, and which title and icon a message gets
 * by default. The sink is one setting for the whole process, so each test puts back what it found,
 * by hand or through a recorder's destructor. Sinks that capture locals must be gone before those
 * locals are.
 */
#include "runtime/message/message_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(message_sink, RecorderSeesMessagesAndRestoresPreviousSink) {
  std::vector<rt::message> outer_seen;
  auto before = rt::set_message_sink([&](std::string_view t, std::string_view x, rt::icon k) {
    outer_seen.push_back({std::string(t), std::string(x), k});
  });
  {
    rt::message_recorder rec;
    rt::show_message("Error", "Report is empty", rt::icon::stopsign);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0], (rt::message{"Error", "Report is empty", rt::icon::stopsign}));
    // The recorder replaces the outer sink and does not pass messages on to it.
    EXPECT_TRUE(outer_seen.empty());
  }
  rt::show_message("提示", "保存成功");
  ASSERT_EQ(outer_seen.size(), 1u);
  // No icon was given above, so the default applies.
  EXPECT_EQ(outer_seen[0].kind, rt::icon::information);
  rt::set_message_sink(std::move(before));
}

TEST(message_sink, NoSinkDropsMessages) {
  std::vector<std::string> seen;
  auto before = rt::set_message_sink(
      [&seen](std::string_view, std::string_view text, rt::icon) { seen.emplace_back(text); });
  auto listening = rt::set_message_sink({});
  rt::show_message("Error", "nobody listens");  // dropped: the replaced sink hears nothing
  EXPECT_TRUE(seen.empty());
  // The call does two jobs: its empty result proves that nothing was installed, and it puts the
  // listening sink back for the next message.
  EXPECT_FALSE(rt::set_message_sink(std::move(listening))) << "no sink was installed";
  rt::show_message("Error", "heard");
  EXPECT_EQ(seen, std::vector<std::string>{"heard"});
  rt::set_message_sink(std::move(before));
}

TEST(message_sink, ShowErrorIsTitledErrorWithAStopSignUnlessAskedOtherwise) {
  rt::message_recorder rec;
  rt::show_error("Report is empty");
  rt::show_error("Color component outside range", rt::icon::information);
  EXPECT_EQ(rec.messages(),
            (std::vector<rt::message>{
                {"Error", "Report is empty", rt::icon::stopsign},
                {"Error", "Color component outside range", rt::icon::information}}));
}

}  // namespace
