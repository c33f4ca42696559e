// Adapter from the report engine to the export's report control: code-page text at the
// edge, typed values converted one to one.
#include "export/engine/reportcontrol_engine.h"

#include <algorithm>

#include "runtime/report/report_control.h"
#include "runtime/text/codepage.h"

namespace {

// Text of plain ASCII reads the same in UTF-8 and in these code pages (paths, numbers,
// expressions mostly are), so it needs no conversion.
bool same_in_utf8(const std::string& text) {
  const std::uint16_t codepage = rt::ansi_codepage();
  if (codepage != 936 && codepage != 1252 && codepage != 65001) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string to_utf8(const std::string& cp) {
  return same_in_utf8(cp) ? cp : rt::codepage_to_utf8(cp);
}
std::string to_cp(const std::string& utf8) {
  return same_in_utf8(utf8) ? utf8 : rt::utf8_to_codepage(utf8);
}

std::optional<std::string> to_cp(const std::optional<std::string>& utf8) {
  if (!utf8) return std::nullopt;
  return to_cp(*utf8);
}

rc_time to_rc(rt::time_value t) { return rc_time{std::chrono::microseconds(t.micros)}; }

}  // namespace

const std::string& reportcontrol_engine::column_name(const std::string& name) {
  // Converted once per name and code page: an export reads the same few columns and
  // properties per cell. The store starts afresh when full, so that names that differ from
  // export to export cannot fill it.
  if (names_codepage_ != rt::ansi_codepage() || names_.size() >= kKeptNames) {
    names_.clear();
    names_codepage_ = rt::ansi_codepage();
  }
  auto known = names_.find(name);
  if (known == names_.end()) known = names_.emplace(name, to_utf8(name)).first;
  return known->second;
}

std::string reportcontrol_engine::engine_path(const std::string& path) {
  if (same_in_utf8(path)) return path;
  // An evaluation request differs from row to row only in the row number after its last
  // comma, ASCII that reads the same in UTF-8 (a comma is never a byte of a double-byte
  // character): the part before it converts once.
  const std::size_t comma = path.rfind(',');
  if (comma != std::string::npos &&
      std::all_of(path.begin() + static_cast<std::ptrdiff_t>(comma), path.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return column_name(path.substr(0, comma)) + path.substr(comma);
  }
  return column_name(path);
}

bool reportcontrol_engine::IsValid() { return control_ != nullptr; }

std::optional<std::string> reportcontrol_engine::Describe(const std::string& path) {
  if (!control_) return std::nullopt;
  return to_cp(control_->Describe(engine_path(path)));
}

std::string reportcontrol_engine::Modify(const std::string& modifier) {
  if (!control_) return "Report is not valid";
  return to_cp(control_->Modify(to_utf8(modifier)));
}

std::int32_t reportcontrol_engine::RowCount() { return control_ ? control_->RowCount() : -1; }

std::int32_t reportcontrol_engine::FindGroupChange(std::int32_t row, std::int16_t level) {
  return control_ ? control_->FindGroupChange(row, level) : -1;
}

std::optional<rc_decimal> reportcontrol_engine::GetItemDecimal(std::int32_t row,
                                                               const std::string& name) {
  if (!control_) return std::nullopt;
  auto d = control_->GetItemDecimal(row, column_name(name));
  if (!d) return std::nullopt;
  return rc_decimal{d->units(), d->scale()};
}

std::optional<double> reportcontrol_engine::GetItemNumber(std::int32_t row,
                                                          const std::string& name) {
  if (!control_) return std::nullopt;
  return control_->GetItemNumber(row, column_name(name));
}

std::optional<std::string> reportcontrol_engine::GetItemString(std::int32_t row,
                                                               const std::string& name) {
  if (!control_) return std::nullopt;
  return to_cp(control_->GetItemString(row, column_name(name)));
}

std::optional<rc_date> reportcontrol_engine::GetItemDate(std::int32_t row,
                                                         const std::string& name) {
  if (!control_) return std::nullopt;
  return control_->GetItemDate(row, column_name(name));
}

std::optional<rc_datetime> reportcontrol_engine::GetItemDateTime(std::int32_t row,
                                                                 const std::string& name) {
  if (!control_) return std::nullopt;
  auto v = control_->GetItemDateTime(row, column_name(name));
  if (!v) return std::nullopt;
  return rc_datetime{v->date, to_rc(v->time)};
}

std::optional<rc_time> reportcontrol_engine::GetItemTime(std::int32_t row,
                                                         const std::string& name) {
  if (!control_) return std::nullopt;
  auto v = control_->GetItemTime(row, column_name(name));
  if (!v) return std::nullopt;
  return to_rc(*v);
}

std::optional<std::string> reportcontrol_engine::GetObjectData(std::int32_t row,
                                                               std::int32_t column) {
  if (!control_) return std::nullopt;
  return to_cp(control_->GetItem(row, static_cast<int>(column)).to_text());
}

rc_value reportcontrol_engine::object_data_unicode(std::int32_t row, std::int32_t column) {
  if (!control_) return {};
  const std::optional<std::string> utf8 =
      control_->GetItem(row, static_cast<int>(column)).to_text();
  if (!utf8) return {};
  // UTF-8 straight to UTF-16LE gives what the route through GB18030 gives when every
  // character makes the trip both ways; text with CR keeps the code-page route, where the
  // workbook normalises line breaks.
  if (rt::ansi_codepage() == rt::gb18030_codepage && utf8->find('\r') == std::string::npos) {
    rt::utf16le text = rt::utf16le::from_utf8(*utf8);
    if (rt::gb18030_round_trip(text)) return text;
  }
  return to_cp(*utf8);
}

std::optional<std::string> reportcontrol_engine::Evaluate(const std::string& expression,
                                                          std::int32_t row) {
  if (!control_) return std::nullopt;
  return to_cp(control_->Evaluate(to_utf8(expression), row));
}

std::string reportcontrol_engine::Syntax() {
  if (!control_ || !control_->valid()) return "";
  return to_cp(control_->definition().syntax());
}
