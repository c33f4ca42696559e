// e2e_report_adapter: the report engine's control seen as the export's report control, for
// the end-to-end checks: paths and replies are converted between code-page text and the
// engine's UTF-8 at this edge, and typed values are handed over as the export's types.
#pragma once

#include "export/reportcontrol.h"

namespace rt {
class report_control;
}

namespace export_e2e {

class e2e_report_adapter : public reportcontrol {
 public:
  explicit e2e_report_adapter(rt::report_control& control) : control_(control) {}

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
  std::optional<std::string> Evaluate(const std::string& expression, std::int32_t row) override;
  std::string Syntax() override;

 private:
  rt::report_control& control_;
};

}  // namespace export_e2e
