// Bitmaps placed on a sheet of either version: the input is the bitmap file, its first byte
// (after "BM") also choosing the version, the cell offsets and the scales. Any file is taken
// or refused, and a workbook with it closes with whole records.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/message/message_sink.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/n_xls_worksheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bitmap = fuzz::scratch_folder() + "/in.bmp";
  const std::string book = fuzz::scratch_folder() + "/out.xls";
  std::ofstream(bitmap, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const std::uint8_t pick = size > 2 ? data[2] : 0;
  std::unique_ptr<xls::workbook_file> workbook;
  if (pick % 2) {
    workbook = std::make_unique<n_xls_workbook_v5>();
  } else {
    workbook = std::make_unique<n_xls_workbook_v97>();
  }
  unlink(book.c_str());
  fuzz::check(workbook->of_create(book) == 1, "the workbook is created");
  n_xls_worksheet* sheet = workbook->of_add_worksheet();
  fuzz::check(sheet != nullptr, "a sheet is added");
  sheet->of_insert_bitmap(pick % 7, pick % 5, bitmap, static_cast<std::uint16_t>(pick * 3),
                          static_cast<std::uint16_t>(pick), 0.25 + (pick % 9) * 0.5,
                          1.0 + (pick % 4));
  sheet->of_insert_bitmap(1, 1, bitmap);
  fuzz::check(workbook->of_close() == 1, "the workbook closes");
  return 0;
}
