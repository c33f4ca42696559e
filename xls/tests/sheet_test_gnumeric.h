// The workbook as gnumeric's own XML, through ssconvert: the sheet tests read page setup,
// margins, header, footer and protection there, which the CSV check does not show.
#pragma once

#include <filesystem>
#include <string>

#include "tools/readers/reader_check.h"

namespace sheet_test {

struct gnumeric_xml_result {
  reader_check::result converted;  // ssconvert's run: it must be silent
  reader_check::result xml;        // the uncompressed XML text
};

// Converts `workbook` (named .xls) into `dir`, with HOME there so no user settings are read.
inline gnumeric_xml_result gnumeric_xml(const std::filesystem::path& dir,
                                        const std::filesystem::path& workbook) {
  const std::filesystem::path out = dir / (workbook.stem().string() + ".gnumeric");
  gnumeric_xml_result r;
  // In the C locale, so that numbers are written with a point whatever the environment.
  r.converted = reader_check::run("HOME=" + reader_check::quoted(dir.string()) +
                                  " LC_ALL=C.UTF-8 ssconvert --export-type=Gnumeric_XmlIO:sax " +
                                  reader_check::quoted(workbook.string()) + " " +
                                  reader_check::quoted(out.string()));
  r.xml = reader_check::run("zcat " + reader_check::quoted(out.string()));
  return r;
}

}  // namespace sheet_test
