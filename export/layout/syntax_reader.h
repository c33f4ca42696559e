// syntax_reader: the one reader of the report's definition text (its syntax) for the
// export: the new-page flag of each group ("group(level=N ... by=(...) ... newpage=yes)") and
// the detail row of each column of an n-up detail band ("column(... name=x ...
// row_in_detail=2 ...)" lines). The text comes from reportcontrol::Syntax().
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace syntax_reader {

// The new-page flags of groups 1 to `count`, element level - 1: true when the group's
// declaration, up to the ")" that closes it, says newpage=y... in any letter case.
std::vector<bool> group_newpage(const std::string& syntax, std::int16_t count);

// The row_in_detail of every column line that names both, in the order of the text: (name,
// its text); a line missing either is left out.
std::vector<std::pair<std::string, std::string>> rows_in_detail(const std::string& syntax);

}  // namespace syntax_reader
