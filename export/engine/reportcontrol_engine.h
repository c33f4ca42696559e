// The export's report control over the report engine: answers in code-page text (GB18030
// by default, which holds every character) what the engine answers in UTF-8, and takes
// paths and expressions in code-page text. The engine's report control is not owned; it
// must outlive the adapter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "export/reportcontrol.h"

namespace rt {
class report_control;
}

class reportcontrol_engine : public reportcontrol {
 public:
  // A null control makes an invalid report.
  explicit reportcontrol_engine(rt::report_control* control) : control_(control) {}

  bool IsValid() override;
  std::optional<std::string> Describe(const std::string& path) override;
  std::string Modify(const std::string& modifier) override;
  std::int32_t RowCount() override;
  std::int32_t FindGroupChange(std::int32_t row, std::int16_t level) override;
  std::optional<rc_decimal> GetItemDecimal(std::int32_t row, const std::string& name) override;
  std::optional<double> GetItemNumber(std::int32_t row, const std::string& name) override;
  std::optional<std::string> GetItemString(std::int32_t row, const std::string& name) override;
  std::optional<rc_date> GetItemDate(std::int32_t row, const std::string& name) override;
  std::optional<rc_datetime> GetItemDateTime(std::int32_t row, const std::string& name) override;
  std::optional<rc_time> GetItemTime(std::int32_t row, const std::string& name) override;
  std::optional<std::string> GetObjectData(std::int32_t row, std::int32_t column) override;
  rc_value object_data_unicode(std::int32_t row, std::int32_t column) override;
  std::optional<std::string> Evaluate(const std::string& expression, std::int32_t row) override;
  std::string Syntax() override;

 private:
  // The engine's (UTF-8) name of a column or computed field, or of a property, named in
  // code-page text; valid until the next call.
  const std::string& column_name(const std::string& name);
  // The engine's (UTF-8) form of a property path or evaluation request.
  std::string engine_path(const std::string& path);

  static constexpr std::size_t kKeptNames = 1024;

  rt::report_control* control_;
  std::unordered_map<std::string, std::string> names_;
  std::uint16_t names_codepage_ = 0;
};
