// The frame's menu bar: 文件, 业务操作, 报表中心, 系统维护, 工具. Every command that
// opens a work window opens it as a sheet of the frame (or brings it forward); it names the
// sheet by its description, whose title is the item's text. A command whose sheet is not
// registered is shown disabled.
#pragma once

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "sheetkit/sheet.h"

namespace app {

class w_mdi;

class m_main {
 public:
  explicit m_main(w_mdi* frame);

  // The sheet class each window command opens, in menu order.
  struct sheet_command {
    QAction* action;
    std::string window_class;
  };
  const std::vector<sheet_command>& sheet_commands() const { return sheet_commands_; }

  // The calculator command: the setting CASHBOOK_CALCULATOR, else the first of a short
  // list of calculators found on PATH; empty when there is none.
  static std::string calculator_command();

  QMenu* m_文件;
  QAction* m_更换操作员;
  QAction* m_修改密码;
  QAction* m_退出;
  QMenu* m_业务操作;
  QAction* m_现金日记账;
  QAction* m_银行存款日记账;
  QAction* m_银行对账单;
  QAction* m_银行存款对账;
  QAction* m_资金流动趋势图;
  QMenu* m_报表中心;
  QAction* m_1;
  QAction* m_银行存款日记账统计表;
  QAction* m_收入支出明细表;
  QMenu* m_系统维护;
  QAction* m_人员资料;
  QAction* m_往来单位;
  QAction* m_结算方式;
  QAction* m_银行资料;
  QAction* m_用户维护;
  QMenu* m_工具;
  QAction* m_计算器;

 private:
  // An item opening `opens`, its text the sheet's title unless `text` is given.
  QAction* sheet(QMenu* menu, const sheetkit::sheet& opens, const char* text = nullptr);

  w_mdi* frame_;
  std::vector<sheet_command> sheet_commands_;
};

}  // namespace app
