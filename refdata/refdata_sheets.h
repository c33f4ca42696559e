// The reference-data sheets, each declared once: the master-data grids of staff, trading
// partners, bank accounts and users, the settlement methods and the password change.
#pragma once

#include "sheetkit/sheet.h"

namespace refdata {
namespace sheets {

extern const sheetkit::sheet w_yyzl;  // 人员资料: staff
extern const sheetkit::sheet w_wldw;  // 往来单位: trading partners
extern const sheetkit::sheet w_yhzl;  // 银行资料: bank accounts
extern const sheetkit::sheet w_yhwh;  // 用户维护: users
extern const sheetkit::sheet w_jsfs;  // 结算方式: settlement methods
extern const sheetkit::sheet w_xgmm;  // 修改密码: the signed-in user's password change

}  // namespace sheets

// Registers them with the menu's sheet registry.
void register_refdata_sheets();

}  // namespace refdata
