// The reference-data sheets; see refdata_sheets.h. The master-data grids share one layout
// (w_master_data; the user sheet adds its password rule); the settlement methods and the
// password change have layouts of their own.
#include "refdata/refdata_sheets.h"

#include "refdata/w_jsfs.h"
#include "refdata/w_master_data.h"
#include "refdata/w_xgmm.h"
#include "refdata/w_yhwh.h"

namespace refdata::sheets {

using sheetkit::sheet;

// Class name, title, definition, window and grid widths: see sheetkit::sheet.
constexpr sheet w_yyzl{"w_yyzl", "人员资料", "dw_yyzl", 3200, 3122};
constexpr sheet w_wldw{"w_wldw", "往来单位", "dw_wldw", 3803, 3721};
constexpr sheet w_yhzl{"w_yhzl", "银行资料", "dw_yhzl", 3547, 3479};
constexpr sheet w_yhwh{"w_yhwh", "用户维护", "dw_yhwh", 1751, 1669};
constexpr sheet w_jsfs{"w_jsfs", "结算方式"};
constexpr sheet w_xgmm{"w_xgmm", "修改密码"};

}  // namespace refdata::sheets

namespace refdata {

void register_refdata_sheets() {
  sheetkit::register_sheets<w_master_data>({&sheets::w_yyzl, &sheets::w_wldw, &sheets::w_yhzl});
  sheetkit::register_sheets<w_yhwh>({&sheets::w_yhwh});
  sheetkit::register_sheets<w_jsfs>({&sheets::w_jsfs});
  sheetkit::register_sheets<w_xgmm>({&sheets::w_xgmm});
}

}  // namespace refdata
