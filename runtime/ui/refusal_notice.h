// Tells the operator why the report view refused a typed value, once per attempt, in one
// message box: the row, the column's header and the control's reason ("第2行 借方金额: 不是有
// 效的数字", "第2行 摘要: 最多 50 个字节"; a date adds what was typed: "第1行 日期: 日期不正
// 确: 2026-11-31"). The header is the text of the column's header object "<column>_t" where
// the definition has one, else the column's name. The same refusal (row, column, text) is
// told again only after a new key or click in the view's window, so that a window asking
// for the typed value twice in one handler shows one box.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

class report_control;

class refusal_notice : public QObject {
 public:
  explicit refusal_notice(QWidget* view);
  ~refusal_notice() override;

  // The message for `typed` refused in `column` of `row` for `reason`.
  static std::string text(report_control& control, std::int32_t row, const std::string& column,
                          const std::string& reason, const std::string& typed);
  // Shows the message, unless this refusal was told since the last input in the window.
  void tell(report_control& control, std::int32_t row, const std::string& column,
            const std::string& reason, const std::string& typed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct told_refusal {
    std::int32_t row;
    std::string column;
    std::string typed;
  };
  void forget();

  QPointer<QWidget> view_;
  std::optional<told_refusal> told_;
};

}  // namespace rt
