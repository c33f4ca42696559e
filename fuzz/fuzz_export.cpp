// The whole export: a definition text, then after a line "--rows--" one row per line with
// tab-separated values for the columns in order. The rows go into the report engine, the
// report is exported as a workbook of the version the first byte picks, and the workbook
// stream read back from the file is whole: BOF first, EOF last, every record inside it.
#include <gsf/gsf.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "export/engine/reportcontrol_engine.h"
#include "export/n_dwr_service_parm.h"
#include "export/uf_save_dw_as_xls.h"
#include "fuzz/fuzz_support.h"
#include "runtime/report/report_control.h"
#include "runtime/report/value_rule.h"

namespace {

std::vector<std::string> split(std::string_view text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(at, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The named stream of the compound file, or null when it has none.
std::optional<std::vector<std::uint8_t>> stream_of(const std::string& path, const char* name) {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) return std::nullopt;
  GsfInfile* ole = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  if (!ole) return std::nullopt;
  GsfInput* stream = gsf_infile_child_by_name(ole, name);
  std::optional<std::vector<std::uint8_t>> bytes;
  if (stream) {
    const auto size = static_cast<std::size_t>(gsf_input_size(stream));
    bytes.emplace(size);
    if (size && !gsf_input_read(stream, size, bytes->data())) bytes.reset();
    g_object_unref(stream);
  }
  g_object_unref(ole);
  return bytes;
}

void check_records(const std::vector<std::uint8_t>& b, std::size_t limit) {
  std::size_t at = 0;
  std::uint16_t first = 0;
  std::uint16_t last = 0;
  while (at < b.size()) {
    fuzz::check(at + 4 <= b.size(), "no record header is cut short");
    const auto number = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
    const auto length = static_cast<std::size_t>(b[at + 2] | b[at + 3] << 8);
    fuzz::check(at + 4 + length <= b.size(), "no record runs past the stream");
    fuzz::check(length <= limit, "no record is longer than the version allows");
    if (at == 0) first = number;
    last = number;
    at += 4 + length;
  }
  fuzz::check(first == 0x0809, "the stream starts with BOF");
  fuzz::check(last == 0x000A, "the stream ends with EOF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool biff8 = data[0] % 2 == 0;
  const std::string_view text = fuzz::as_text(data + 1, size - 1);
  const std::size_t cut = text.find("\n--rows--\n");
  rt::report_control control;
  if (control.set_definition_text(text.substr(0, cut), "fuzz") != 1) return 0;
  if (cut != std::string_view::npos) {
    const auto columns = control.definition().columns().size();
    int count = 0;
    for (const std::string& line : split(text.substr(cut + 10), '\n')) {
      if (++count > 200) break;
      const int row = control.InsertRow(0);
      const auto values = split(line, '\t');
      for (std::size_t c = 0; c < columns && c < values.size(); ++c) {
        const rt::report_column& column = control.definition().columns()[c];
        if (control.SetItemText(row, column.name, values[c]) != 1) continue;
        // What a column takes is what the database would give back unchanged.
        const rt::report_value taken = control.GetItem(row, static_cast<int>(c) + 1);
        fuzz::check(rt::value_rule::keeps(taken, column.type),
                    "a value taken is one its column keeps", values[c]);
        if (column.type.kind == rt::column_type::base::decimal &&
            taken.type() == rt::report_value::kind::decimal) {
          fuzz::check_comes_back_from_double(taken.as_decimal(), column.type.size);
        }
      }
    }
  }
  reportcontrol_engine report(&control);
  n_dwr_service_parm parm;
  parm.ib_show_progress = false;
  parm.is_version = biff8 ? "97" : "5";
  const std::string book = fuzz::scratch_folder() + "/out.xls";
  unlink(book.c_str());
  if (uf_save_dw_as_xls_parm(&report, book, &parm) != 1) return 0;
  const auto stream = stream_of(book, biff8 ? "Workbook" : "Book");
  fuzz::check(stream.has_value(), "the written file holds the workbook stream");
  check_records(*stream, biff8 ? 8224 : 2080);
  return 0;
}
