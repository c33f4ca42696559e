// w_n_dwr_service_progress: the logic of the export's modal progress window. Once shown it
// posts the driver's work; it moves the bar on every report and, at most once every six
// seconds, shows an estimate of the time remaining; Cancel tells the driver first and then
// closes the window. The window system's side is an export_progress::face; the driver is
// seen only as the export_progress::work it implements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "export/progress/face.h"
#include "export/progress/uo_dwr_progressbar.h"
#include "export/progress/work.h"
#include "export/report_values.h"
#include "export/services/n_dwr_datetime.h"

class w_n_dwr_service_progress {
 public:
  // The window's title, UTF-8.
  static constexpr const char* kTitle = "数据正在导出中...";
  // The window's size in layout units.
  static constexpr std::int32_t kWidth = 1883;
  static constexpr std::int32_t kHeight = 440;

  // `face` is the window system's side; `dt_srv` measures the seconds (its clock).
  w_n_dwr_service_progress(std::unique_ptr<export_progress::face> face, n_dwr_datetime dt_srv);

  // Opens the window modally with the work (the driver) as parameter; returns when it has
  // closed.
  void open(export_progress::work* parm);
  // The driver's progress report (a percentage of the whole export); always 1.
  std::int16_t ue_show_progress(std::int16_t ai_progress);
  // The Cancel button: the driver's ue_cancel, then the window closes.
  void cb_cancel_clicked();
  // Closes the window (the driver, at the normal end of the work).
  void close();
  // Lets the window system process pending input.
  void yield();

  // The remaining-time text for ll_cur_s seconds at ai_progress percent ("" for nothing).
  static std::string of_remaining_text(std::int32_t ll_cur_s, std::int16_t ai_progress);

  const std::string& remain_text() const { return is_remain; }
  const uo_dwr_progressbar& progressbar() const { return uo_prog; }
  export_progress::face& face() { return *face_; }

 private:
  void ue_open();

  std::unique_ptr<export_progress::face> face_;
  n_dwr_datetime invo_dt_srv;
  uo_dwr_progressbar uo_prog;
  export_progress::work* parm = nullptr;
  rc_datetime idt_start{};
  rc_datetime idt_last{};
  std::string is_remain;
};
