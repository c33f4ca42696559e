// syntax_reader: see syntax_reader.h.
#include "export/layout/syntax_reader.h"

#include "export/layout/report_text.h"

namespace syntax_reader {
namespace {

// Text from `key` up to the next blank in a line, or up to the ")" that closes the line (the
// report's syntax ends a line's last attribute with it); false when either is missing.
bool value_after(const std::string& line, const std::string& key, std::string& value) {
  const auto q = line.find(key);
  if (q == std::string::npos) return false;
  const auto end = line.find_first_of(" )", q + key.size());
  if (end == std::string::npos) return false;
  value = line.substr(q + key.size(), end - q - key.size());
  return true;
}

}  // namespace

std::vector<bool> group_newpage(const std::string& syntax, std::int16_t count) {
  std::vector<bool> newpage(static_cast<std::size_t>(count < 0 ? 0 : count), false);
  for (std::int16_t level = 1; level <= count; ++level) {
    const std::size_t p1 = syntax.find("group(level=" + std::to_string(level));
    if (p1 == std::string::npos) continue;
    // The group runs to the second ")" after its "by=(": the list's and its own.
    std::size_t p2 = syntax.find("by=(", p1);
    if (p2 != std::string::npos) p2 = syntax.find(')', p2 + 3);
    if (p2 != std::string::npos) p2 = syntax.find(')', p2 + 1);
    if (p2 == std::string::npos) continue;
    const std::string group = report_text::lower(syntax.substr(p1, p2 - p1 + 1));
    newpage[static_cast<std::size_t>(level - 1)] = group.find("newpage=y") != std::string::npos;
  }
  return newpage;
}

std::vector<std::pair<std::string, std::string>> rows_in_detail(const std::string& syntax) {
  static const std::string kMarker = "\r\ncolumn(";
  std::vector<std::pair<std::string, std::string>> rows;
  std::size_t s = 0;
  bool more = true;
  while (more) {
    const auto p = syntax.find(kMarker, s);
    if (p == std::string::npos) break;
    auto e = syntax.find("\r\n", p + 7);
    if (e != std::string::npos) {
      s = e - 2;
    } else {
      more = false;
      e = syntax.size();
    }
    const std::string line = syntax.substr(p, e - p);
    std::string name;
    std::string row_in_detail;
    if (!value_after(line, "name=", name)) continue;
    if (!value_after(line, "row_in_detail=", row_in_detail)) continue;
    rows.emplace_back(std::move(name), std::move(row_in_detail));
  }
  return rows;
}

}  // namespace syntax_reader
