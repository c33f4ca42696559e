// The grid report of texts; see text_grid_report.h.
#include "export/test_support/text_grid_report.h"

#include <map>
#include <utility>

#include "runtime/report/report_paths.h"

// Fills the fake's describe table with the report's settings, four bands and the given texts, then
// hands over to set_grid_rows for the rows. Entries already in the table stay unless overwritten.
void fill_text_grid(reportcontrol_fake& report, std::int32_t rows,
                    const std::vector<grid_text>& texts) {
  const std::pair<const char*, const char*> replies[] = {
      {"Report.Syntax", "release 1;"},
      {"Report.Processing", "0"},
      {"Report.Units", "1"},
      {"Report.rows_per_detail", "1"},
      {"report.bands", "header\tdetail\tsummary\tfooter"}};
  for (const auto& [request, reply] : replies) report.describe[request] = reply;
  for (const char* band : {"header", "detail", "summary", "footer"})
    report.describe[std::string("report.") + band + ".height"] = "20";
  std::string objects;
  std::map<std::string, int> placed;  // texts so far in each band
  for (const grid_text& t : texts) {
    // The tab goes before each name but the first: "title", then "title\tcell".
    objects += (objects.empty() ? "" : "\t") + t.name;
    report.describe[t.name + ".band"] = t.band;
    // The counter starts at 0 for a new band, so its texts stand at x = 0, 100, 200.
    report.place(t.name, "text", 100 * placed[t.band]++, 100, 0, 20);
    report.describe[t.name + ".text"] = t.text;
  }
  report.describe["Report.Objects"] = objects;
  set_grid_rows(report, rows);
}

void set_grid_rows(reportcontrol_fake& report, std::int32_t rows, std::int32_t height) {
  report.row_count = rows;
  // Rows count from 1. A later call with fewer rows leaves the higher rows' heights in the table.
  for (std::int32_t row = 1; row <= rows; ++row)
    report.describe[report_paths::evaluate("rowheight()", row)] = std::to_string(height);
}
