// sheet_dump: runs the readers and parses sheet_dump.py's lines.
#include "export/test_support/sheet_dump.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "tools/readers/reader_check.h"

namespace export_test_support {
namespace {

// Runs the Python reader and ssconvert on a workbook and turns the reader's tab-separated lines
// into one sheet_dump. The first field of a line selects what it fills; a line with an unknown tag
// or an unexpected number of fields is skipped, leaving the defaults. Lines are split before
// unescape runs, so an escaped tab inside a cell's text does not break the fields. split_tabs
// keeps empty fields and returns at least one, which lets read_sheet use p[0] even for an empty
// line.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (auto at = line.find('\t'); at != std::string::npos; at = line.find('\t', from)) {
    parts.push_back(line.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(line.substr(from));
  return parts;
}

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the end of the text has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    // Any other escaped character stands for itself, so a doubled backslash gives one, and a "t"
    // after that pair stays a letter.
    out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
  }
  return out;
}

void parse_cell(const std::vector<std::string>& p, sheet_dump& dump) {
  // The tag, row and column plus 15 attributes make 18 fields; further ones are ignored.
  if (p.size() < 18) return;
  dumped_cell cell;
  cell.type = p[3];
  cell.value = unescape(p[4]);
  cell.num_format = unescape(p[5]);
  cell.font = p[6];
  // Text that is no number leaves font_points at 0 here, whereas std::stoi below throws and so
  // ends read_sheet.
  std::from_chars(p[7].data(), p[7].data() + p[7].size(), cell.font_points);
  cell.weight = std::stoi(p[8]);
  cell.italic = p[9] == "1";
  cell.underline = std::stoi(p[10]);
  cell.font_colour = std::stoi(p[11]);
  cell.h_align = std::stoi(p[12]);
  cell.v_align = std::stoi(p[13]);
  cell.wrap = p[14] == "1";
  cell.borders = p[15];
  cell.pattern = std::stoi(p[16]);
  cell.pattern_colour = std::stoi(p[17]);
  dump.cells[{std::stoi(p[1]), std::stoi(p[2])}] = cell;
}

}  // namespace

std::filesystem::path script_dir() {
  return reader_check::source_dir() / "export" / "test_support";
}

const dumped_cell* sheet_dump::at(int row, int col) const {
  auto found = cells.find({row, col});
  return found == cells.end() ? nullptr : &found->second;
}

// Walks the whole map and counts entries of any type, "blank" included.
int sheet_dump::row_cells(int row) const {
  int count = 0;
  for (const auto& [place, cell] : cells) count += place.first == row ? 1 : 0;
  return count;
}

int sheet_dump::last_row() const {
  int last = -1;
  for (const auto& [place, cell] : cells) last = std::max(last, place.first);
  return last;
}

sheet_dump read_sheet(const std::filesystem::path& workbook) {
  sheet_dump dump;
  const auto script = reader_check::quoted((script_dir() / "sheet_dump.py").string());
  const auto read = reader_check::run("/usr/bin/python3 " + script + " " +
                                      reader_check::quoted(workbook.string()));
  // A failed read does not return early: whatever lines came out are still parsed, so callers must
  // check read_ok themselves.
  dump.read_ok = read.ok();
  dump.reader_errors = read.errors;
  const auto converted = reader_check::ssconvert_check(workbook);
  dump.ssconvert_ok = converted.ok();
  dump.ssconvert_errors = converted.errors;
  std::istringstream lines(read.output);
  for (std::string line; std::getline(lines, line);) {
    const auto p = split_tabs(line);
    if (p[0] == "book" && p.size() == 2) dump.biff_version = std::stoi(p[1]);
    if (p[0] == "sheet" && p.size() == 2) dump.sheet_name = unescape(p[1]);
    if (p[0] == "grid" && p.size() == 4) {
      dump.print_gridlines = std::stoi(p[1]);
      dump.gridset = std::stoi(p[2]);
      dump.window2_options = std::stoi(p[3]);
    }
    if (p[0] == "cell") parse_cell(p, dump);
    if (p[0] == "merge" && p.size() == 5) {
      dump.merges.push_back({std::stoi(p[1]), std::stoi(p[2]), std::stoi(p[3]), std::stoi(p[4])});
    }
    if (p[0] == "width" && p.size() == 3) dump.widths[std::stoi(p[1])] = std::stoi(p[2]);
    if (p[0] == "height" && p.size() == 3) dump.heights[std::stoi(p[1])] = std::stoi(p[2]);
    if (p[0] == "palette" && p.size() == 3) dump.palette[std::stoi(p[1])] = p[2];
  }
  return dump;
}

}  // namespace export_test_support
