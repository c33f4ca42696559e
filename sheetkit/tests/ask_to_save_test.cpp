// The steps before a write on two grids with text being typed into them: the typed text of
// every grid is handed in first, a refused one stops everything before the check and the
// question, then the window's check, then the question.
#include "sheetkit/ask_to_save.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/application.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/tests/operator_keys.h"

namespace {

// 26 characters of two bytes each: 52 bytes for char(50).
constexpr const char* kTooLong = "北京市海淀区中关村大街一号院二号楼三单元四层五室六号";

class ask_to_save_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    host_ = std::make_unique<QWidget>();
    for (rt::report_view*& dw : views_) {
      dw = new rt::report_view(host_.get());
      ASSERT_EQ(dw->set_dataobject("dw_yyzl"), 1);
      dw->InsertRow(0);
    }
    views_[1]->move(0, 300);
    host_->resize(1200, 600);
    host_->show();
  }

  // Starts editing 住址 of the first row and types `text` without leaving the cell.
  static void type(rt::report_view* dw, const char* text) {
    ASSERT_TRUE(dw->begin_edit(1, "住址"));
    ASSERT_NE(dw->editor(), nullptr);
    rt_test::type_text(dw->editor(), QString::fromUtf8(text));
  }

  std::unique_ptr<QWidget> host_;
  rt::report_view* views_[2] = {};
  rt::scripted_dialogs dialogs_;
};

TEST_F(ask_to_save_test, TypedTextFirstThenTheCheckThenTheQuestion) {
  struct Case {
    const char* why;
    const char* second_text;
    bool second_refused;  // the second grid refuses its text
    bool check_passes;
    int answer;
    bool goes_on;
    std::vector<std::string> asked;
    bool check_ran;
  };
  const Case cases[] = {
      {"taken, checked, Yes", "海淀", false, true, 1, true, {"保存吗?"}, true},
      {"taken, checked, No", "海淀", false, true, 2, false, {"保存吗?"}, true},
      {"taken, the check refuses: nothing asked", "海淀", false, false, 1, false, {}, true},
      {"the second grid refuses its text and says why: no check, nothing asked",
       kTooLong,
       true,
       true,
       1,
       false,
       {"第1行 住址: 最多 50 个字节"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    for (rt::report_view* dw : views_) dw->SetItem(1, "住址", rt::report_value());
    dialogs_.boxes.clear();
    dialogs_.box_answers = {c.answer};
    type(views_[0], "朝阳");
    type(views_[1], c.second_text);
    bool check_ran = false;
    const bool goes_on = sheetkit::ask_to_save({views_[0], views_[1]}, "保存吗?", [&] {
      check_ran = true;
      return c.check_passes;
    });
    EXPECT_EQ(goes_on, c.goes_on);
    EXPECT_EQ(dialogs_.texts(), c.asked);
    EXPECT_EQ(check_ran, c.check_ran);
    // The first grid's text is in its row, its editor gone.
    EXPECT_EQ(views_[0]->GetItemString(1, "住址"), "朝阳");
    EXPECT_EQ(views_[0]->editor(), nullptr);
    if (c.second_refused) {
      // The refused text stays in its field, which keeps the edit; the row keeps its value.
      EXPECT_EQ(views_[1]->edit_column(), "住址");
      EXPECT_EQ(views_[1]->GetItemString(1, "住址"), std::nullopt);
      views_[1]->end_edit(false);
    } else {
      EXPECT_EQ(views_[1]->GetItemString(1, "住址"), c.second_text);
    }
  }
}

TEST_F(ask_to_save_test, WithoutACheckTheQuestionDecides) {
  for (const int answer : {1, 2}) {
    dialogs_.box_answers = {answer};
    EXPECT_EQ(sheetkit::ask_to_save({views_[0]}, "保存吗?"), answer == 1);
  }
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"保存吗?", "保存吗?"}));
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_EQ(dialogs_.boxes[0].default_button, 2);
}

}  // namespace
