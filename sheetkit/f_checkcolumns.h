// The required-column check run before every save of an editing grid. Which columns are
// required is the definition's business (a column whose tag, lower-cased, holds a "y");
// the check reads the control only through Describe and the item reads.
#pragma once

namespace rt {
class report_control;
}

// True when the control has no rows or no required cell is empty; otherwise shows
// "第<row>行,   项目“<header>”  \r\n\r\n没有输入数据,不能保存!" under "提示", puts the focus
// in that cell when the control is a shown report, and gives false.
// Columns are walked outer, rows inner: the first required column (in column order) with
// an empty cell is the one reported. Nothing in the control changes.
bool f_checkcolumns(rt::report_control& in_dw);
