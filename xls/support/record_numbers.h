// The BIFF record numbers the writer writes, in one table, the formula tokens of its names,
// and the values of the BOF record that say which file version and which substream follows. Every
// record builder names its record from here; the numbers are the file format's own and never
// change.
#pragma once

#include <cstdint>

namespace xls::record_number {

// Workbook globals.
inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kCodepage = 0x0042;
inline constexpr std::uint16_t kWindow1 = 0x003D;
inline constexpr std::uint16_t kDatemode = 0x0022;  // the 1904 date system
inline constexpr std::uint16_t kFont = 0x0031;
inline constexpr std::uint16_t kFormat = 0x041E;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kStyle = 0x0293;
inline constexpr std::uint16_t kPalette = 0x0092;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kExtsst = 0x00FF;
inline constexpr std::uint16_t kBoundsheet = 0x0085;
inline constexpr std::uint16_t kSupbook = 0x01AE;      // BIFF8
inline constexpr std::uint16_t kExterncount = 0x0016;  // BIFF5
inline constexpr std::uint16_t kExternsheet = 0x0017;
inline constexpr std::uint16_t kName = 0x0018;

// Worksheet cells.
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;     // BIFF5: code-page text in the cell
inline constexpr std::uint16_t kLabelsst = 0x00FD;  // BIFF8: an index into the SST
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kMergedcells = 0x00E5;

// Worksheet settings.
inline constexpr std::uint16_t kDimensions = 0x0200;
// The BIFF5 sheet writes its DIMENSIONS under the number of the oldest file versions.
inline constexpr std::uint16_t kDimensionsV5 = 0x0000;
inline constexpr std::uint16_t kColinfo = 0x007D;
inline constexpr std::uint16_t kDefcolwidth = 0x0055;
inline constexpr std::uint16_t kHorizontalPagebreaks = 0x001B;
inline constexpr std::uint16_t kVerticalPagebreaks = 0x001A;
inline constexpr std::uint16_t kHeader = 0x0014;
inline constexpr std::uint16_t kFooter = 0x0015;
inline constexpr std::uint16_t kHcenter = 0x0083;
inline constexpr std::uint16_t kVcenter = 0x0084;
inline constexpr std::uint16_t kLeftMargin = 0x0026;
inline constexpr std::uint16_t kRightMargin = 0x0027;
inline constexpr std::uint16_t kTopMargin = 0x0028;
inline constexpr std::uint16_t kBottomMargin = 0x0029;
inline constexpr std::uint16_t kPrintHeaders = 0x002A;
inline constexpr std::uint16_t kPrintGridlines = 0x002B;
inline constexpr std::uint16_t kGridset = 0x0082;
inline constexpr std::uint16_t kWsbool = 0x0081;
inline constexpr std::uint16_t kSetup = 0x00A1;
inline constexpr std::uint16_t kProtect = 0x0012;
inline constexpr std::uint16_t kPassword = 0x0013;
inline constexpr std::uint16_t kWindow2 = 0x023E;
inline constexpr std::uint16_t kScl = 0x00A0;
inline constexpr std::uint16_t kPane = 0x0041;
inline constexpr std::uint16_t kSelection = 0x001D;

// Pictures.
inline constexpr std::uint16_t kObj = 0x005D;
inline constexpr std::uint16_t kImdata = 0x007F;

}  // namespace xls::record_number

// The formula tokens of the built-in names (print areas and titles).
namespace xls::ptg {

inline constexpr std::uint8_t kArea3d = 0x3B;   // tArea3d: an area of a sheet
inline constexpr std::uint8_t kMemFunc = 0x29;  // tMemFunc: the size of the tokens that follow
inline constexpr std::uint8_t kList = 0x10;     // tList: the union of the two areas before it

}  // namespace xls::ptg

// The BOF record's version and substream type.
namespace xls::bof {

inline constexpr std::uint16_t kBiff5 = 0x0500;
inline constexpr std::uint16_t kBiff8 = 0x0600;
inline constexpr std::uint16_t kGlobals = 0x0005;
inline constexpr std::uint16_t kWorksheet = 0x0010;
// The build and year the BOF names, per version, and BIFF8's two further fields.
inline constexpr std::uint16_t kBuildV5 = 0x096C;
inline constexpr std::uint16_t kYearV5 = 0x07C9;
inline constexpr std::uint16_t kBuildV8 = 0x18AF;
inline constexpr std::uint16_t kYearV8 = 0x07CD;
inline constexpr std::uint32_t kHistoryV8 = 0x4041;  // file history flags
inline constexpr std::uint32_t kLowestV8 = 0x0106;   // lowest version able to read the file

}  // namespace xls::bof
