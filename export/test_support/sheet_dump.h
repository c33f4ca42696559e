// sheet_dump: an exported workbook as read back by xlrd (sheet_dump.py) and ssconvert,
// parsed into cells, merged ranges, column widths, row heights and palette entries, so that
// end-to-end tests can assert what a reader really sees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace export_test_support {

// One cell as xlrd reads it (text in UTF-8).
struct dumped_cell {
  std::string type;  // "number", "text", "date", "datetime", "time", "blank"
  std::string value;
  std::string num_format;
  std::string font;
  double font_points = 0;
  int weight = 400;  // 700 bold
  bool italic = false;
  int underline = 0;
  int font_colour = 0;
  int h_align = 0;
  int v_align = 0;
  bool wrap = false;
  std::string borders;  // "left,right,top,bottom" line styles
  int pattern = 0;
  int pattern_colour = 0;
};

struct merged_range {
  int r1, r2, c1, c2;
  bool operator==(const merged_range&) const = default;
  auto operator<=>(const merged_range&) const = default;
};

struct sheet_dump {
  bool read_ok = false;          // xlrd read it without error, NOTE or WARNING
  std::string reader_errors;     // what xlrd complained about
  bool ssconvert_ok = false;     // ssconvert converted it without a message
  std::string ssconvert_errors;  // what ssconvert printed
  int biff_version = 0;          // as xlrd reads it: 80 BIFF8, 50 BIFF5
  std::string sheet_name;        // the first sheet's name (UTF-8)
  // The first sheet's grid-line records as written, -1 when missing: PRINTGRIDLINES' and
  // GRIDSET's flag and WINDOW2's option word.
  int print_gridlines = -1;
  int gridset = -1;
  int window2_options = -1;
  std::map<std::pair<int, int>, dumped_cell> cells;  // (row, col) -> cell
  std::vector<merged_range> merges;
  std::map<int, int> widths;           // column -> width in 1/256 character
  std::map<int, int> heights;          // row -> height in twips
  std::map<int, std::string> palette;  // index -> "r,g,b"

  const dumped_cell* at(int row, int col) const;
  // Number of cells in a row.
  int row_cells(int row) const;
  // The last row holding a cell, -1 for an empty sheet.
  int last_row() const;
};

// Reads a workbook with both readers.
sheet_dump read_sheet(const std::filesystem::path& workbook);

// The folder of this file's scripts in the source tree.
std::filesystem::path script_dir();

}  // namespace export_test_support
