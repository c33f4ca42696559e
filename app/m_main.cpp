// The main menu; see m_main.h.
#include "app/m_main.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "app/w_mdi.h"
#include "journal/journal_sheets.h"
#include "reconcile/reconcile_sheets.h"
#include "refdata/refdata_sheets.h"
#include "runtime/ui/application.h"
#include "runtime/ui/sheet_registry.h"

namespace app {
namespace {

// Builds the frame's menu bar in one pass: the constructor creates the drop-down menus and fills
// each from the top with plain commands, wired to a lambda, and sheet items made by sheet().
// Whether a sheet item can be clicked is settled from the registry as it is made, so the sheets
// have to be registered before the menu is built. A click on a sheet item goes to the frame, which
// opens the sheet by class name.
QMenu* drop_down(QMenuBar* bar, const char* text) { return bar->addMenu(QString::fromUtf8(text)); }

QAction* command(QMenu* menu, const char* text) { return menu->addAction(QString::fromUtf8(text)); }

// Starts the calculator; a calculator that cannot start is silently ignored.
void run_calculator() {
  const std::string cmd = m_main::calculator_command();
  if (cmd.empty()) return;
  // The setting may carry arguments: "xcalc -rpn" splits into the program xcalc and the argument
  // -rpn.
  QStringList args = QProcess::splitCommand(QString::fromStdString(cmd));
  // A command of blanks passes the empty test above but splits into no parts, and takeFirst needs
  // at least one.
  if (args.isEmpty()) return;
  const QString program = args.takeFirst();
  QProcess::startDetached(program, args);
}

}  // namespace

m_main::m_main(w_mdi* frame) : frame_(frame) {
  QMenuBar* bar = frame->menu_bar();

  m_文件 = drop_down(bar, "文件");
  m_更换操作员 = command(m_文件, "更换操作员");
  QObject::connect(m_更换操作员, &QAction::triggered,
                   [] { rt::application::instance().Restart(); });
  m_修改密码 = sheet(m_文件, refdata::sheets::w_xgmm);
  m_退出 = command(m_文件, "退出");
  QObject::connect(m_退出, &QAction::triggered, [] { rt::application::instance().HALT(); });

  m_业务操作 = drop_down(bar, "业务操作");
  m_现金日记账 = sheet(m_业务操作, journal::sheets::w_xjrjzxg);
  m_银行存款日记账 = sheet(m_业务操作, journal::sheets::w_yhckxg);
  // The bank statement item opens the bank journal list, as the item above does.
  m_银行对账单 = sheet(m_业务操作, journal::sheets::w_yhckxg, "银行对账单");
  m_银行存款对账 = sheet(m_业务操作, reconcile::sheets::w_yhckdz);
  m_资金流动趋势图 = sheet(m_业务操作, reconcile::sheets::w_dyhjye);

  m_报表中心 = drop_down(bar, "报表中心");
  m_1 = sheet(m_报表中心, reconcile::sheets::w_xjrjztj);
  m_银行存款日记账统计表 = sheet(m_报表中心, reconcile::sheets::w_yhckrjztj);
  m_收入支出明细表 = sheet(m_报表中心, reconcile::sheets::w_szmxb);

  m_系统维护 = drop_down(bar, "系统维护");
  m_人员资料 = sheet(m_系统维护, refdata::sheets::w_yyzl);
  m_往来单位 = sheet(m_系统维护, refdata::sheets::w_wldw);
  m_结算方式 = sheet(m_系统维护, refdata::sheets::w_jsfs);
  m_银行资料 = sheet(m_系统维护, refdata::sheets::w_yhzl);
  m_用户维护 = sheet(m_系统维护, refdata::sheets::w_yhwh);

  m_工具 = drop_down(bar, "工具");
  m_计算器 = command(m_工具, "计算器");
  QObject::connect(m_计算器, &QAction::triggered, [] { run_calculator(); });
}

QAction* m_main::sheet(QMenu* menu, const sheetkit::sheet& opens, const char* text) {
  QAction* action = command(menu, text ? text : opens.title);
  const std::string name = opens.class_name;
  action->setEnabled(rt::sheet_registry::instance().has(name));
  // The lambda holds its own copy of the name but a bare pointer to this menu object, which
  // therefore has to outlive the action.
  QObject::connect(action, &QAction::triggered, [this, name] { frame_->OpenSheet(name); });
  sheet_commands_.push_back({action, name});
  return action;
}

std::string m_main::calculator_command() {
  // A variable set to an empty string counts as unset and falls through to the list.
  if (const char* setting = std::getenv("CASHBOOK_CALCULATOR"); setting && *setting) {
    return setting;
  }
  for (const char* candidate :
       {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
    if (!QStandardPaths::findExecutable(candidate).isEmpty()) return candidate;
  }
  return {};
}

}  // namespace app
