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

// See sheetkit::sheet (report_width: the grid's width). The settlement methods and the
// password change lay themselves out.
constexpr sheet w_yyzl{.class_name = "w_yyzl",
                       .title = "人员资料",
                       .dataobject = "dw_yyzl",
                       .window_width = 3200,
                       .report_width = 3122};
constexpr sheet w_wldw{.class_name = "w_wldw",
                       .title = "往来单位",
                       .dataobject = "dw_wldw",
                       .window_width = 3803,
                       .report_width = 3721};
constexpr sheet w_yhzl{.class_name = "w_yhzl",
                       .title = "银行资料",
                       .dataobject = "dw_yhzl",
                       .window_width = 3547,
                       .report_width = 3479};
constexpr sheet w_yhwh{.class_name = "w_yhwh",
                       .title = "用户维护",
                       .dataobject = "dw_yhwh",
                       .window_width = 1751,
                       .report_width = 1669};
constexpr sheet w_jsfs{.class_name = "w_jsfs", .title = "结算方式"};
constexpr sheet w_xgmm{.class_name = "w_xgmm", .title = "修改密码"};

}  // namespace refdata::sheets

namespace refdata {

void register_refdata_sheets() {
  sheetkit::register_sheets<w_master_data>({&sheets::w_yyzl, &sheets::w_wldw, &sheets::w_yhzl});
  sheetkit::register_sheets<w_yhwh>({&sheets::w_yhwh});
  sheetkit::register_sheets<w_jsfs>({&sheets::w_jsfs});
  sheetkit::register_sheets<w_xgmm>({&sheets::w_xgmm});
}

}  // namespace refdata
