// A grid report of 20-unit bands (header, detail, summary, footer) whose objects are texts,
// for tests that need a report of some rows but not its content: each text is 100 units wide
// and 20 high, placed after the texts before it in its band.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/test_support/reportcontrol_fake.h"

struct grid_text {
  std::string name;
  std::string band;
  std::string text;
};

// Describes the report and its texts, in this order, on `rows` rows.
void fill_text_grid(reportcontrol_fake& report, std::int32_t rows,
                    const std::vector<grid_text>& texts);
// The row count and the height of every row (rowheight()).
void set_grid_rows(reportcontrol_fake& report, std::int32_t rows, std::int32_t height = 20);
