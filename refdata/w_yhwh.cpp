// The user sheet; see w_yhwh.h.
#include "refdata/w_yhwh.h"

#include <string>

#include "runtime/report/report_control.h"
#include "runtime/result_codes.h"
#include "runtime/ui/message_box.h"
#include "session/f_hash_password.h"
#include "session/gs_user.h"

namespace refdata {
namespace {

constexpr const char* kPassword = "密码";
constexpr const char* kKey = "编号";

}  // namespace

w_yhwh::w_yhwh(const sheetkit::sheet& sheet) : w_master_data(sheet) {}

bool w_yhwh::prepare_update() {
  typed_.clear();
  const int column = dw_1->column_number(kPassword);
  for (std::int32_t row = 1; row <= dw_1->RowCount(); ++row) {
    if (dw_1->GetItemStatus(row, column, rt::report_buffer::primary) ==
        rt::row_status::not_modified)
      continue;
    typed_.emplace_back(row, dw_1->GetItemString(row, kPassword));
    // A cell emptied by the operator is the empty password.
    const std::optional<std::string> stored =
        session::f_hash_password(typed_.back().second.value_or(""));
    if (!stored ||
        dw_1->SetItem(row, kPassword, rt::report_value::text(*stored)) != rt::result::done) {
      return false;
    }
  }
  return true;
}

void w_yhwh::finish_update(bool ok) {
  if (ok) {
    // Saved: no cell shows what was typed, nor the stored form.
    for (std::int32_t row = 1; row <= dw_1->RowCount(); ++row) {
      dw_1->SetItem(row, kPassword, rt::report_value());
    }
  } else {
    // Not saved: the typed text is pending again, for a fresh hash at the next try.
    for (const auto& [row, text] : typed_) {
      dw_1->SetItem(row, kPassword, text ? rt::report_value::text(*text) : rt::report_value());
    }
  }
  typed_.clear();
}

bool w_yhwh::is_signed_in_user(std::int32_t row) {
  const int key = dw_1->column_number(kKey);
  const std::optional<std::string> id =
      dw_1->GetItem(rt::report_buffer::primary, row, key, true).to_text();
  return id && session::gs_user && *id == *session::gs_user;
}

bool w_yhwh::may_delete(std::int32_t row) {
  if (!is_signed_in_user(row)) return true;
  rt::MessageBox("提示", "不能删除当前登录用户");
  return false;
}

// The row read as the signed-in user's keeps its 编号 (as read: a new row has none).
bool w_yhwh::may_save() {
  for (std::int32_t row = 1; row <= dw_1->RowCount(); ++row) {
    if (!is_signed_in_user(row) || dw_1->GetItemString(row, kKey) == session::gs_user) continue;
    rt::MessageBox("提示", "第" + std::to_string(row) + "行 编号: 不能修改当前登录用户的编号");
    return false;
  }
  return true;
}

}  // namespace refdata
