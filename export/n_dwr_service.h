// n_dwr_service: the export driver. One instance exports one shown report into one
// workbook: of_create refuses what cannot be exported and prepares the unit service, the
// shared column grid, the file, its one sheet and the colour service; of_process runs the
// work (the analysis into bands, the column widths and the row loop), directly or under
// the modal progress window; of_close makes the writer write the file. Sheet rows stay
// 32-bit here and the export is refused once the bands need more rows than a sheet holds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/progress/work.h"
#include "export/services/n_dwr_datetime.h"
#include "runtime/result_codes.h"
#include "xls/sheet_limits.h"

class reportcontrol;
class n_xls_workbook;
class n_xls_worksheet;
class n_dwr_service_parm;
class n_dwr_band;
class n_dwr_grid;
class n_dwr_sub;
class n_dwr_colors;
class w_n_dwr_service_progress;

class n_dwr_service : public export_progress::work {
 public:
  n_dwr_service();
  ~n_dwr_service() override;
  n_dwr_service(const n_dwr_service&) = delete;
  n_dwr_service& operator=(const n_dwr_service&) = delete;

  // Events: the posted work and the triggered cancel of the progress window.
  void ue_process_work() override;
  void ue_cancel() override;

  // 1 ready; -1 refused (after a message) or the writer's failure value.
  std::int16_t of_create(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                         const std::optional<std::string>& as_filename,
                         n_dwr_service_parm* anvo_parm);
  std::int16_t of_create(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                         const std::optional<std::string>& as_filename);

  // Analysis and band set.
  std::int16_t of_analyse_dw(std::int16_t ai_percent_of_analyse);
  std::int16_t of_addband(const std::string& as_band_name, std::int16_t ai_band_type,
                          std::int16_t ai_group_level);
  std::int16_t of_addbands();
  std::int16_t of_getband(std::string as_bandname, n_dwr_band*& anvo_band);
  std::int16_t of_groupcount();

  // The work and its steps.
  std::int16_t of_process_work();
  std::int16_t of_process();
  // Makes the writer write the file: 1, or -1 when the workbook could not be written.
  std::int16_t of_close();
  std::int16_t of_set_col_width();
  std::int16_t of_show_progress(std::int16_t ai_progress);
  std::int16_t of_cancel();
  std::int16_t of_set_yield(bool ab_yield_status);
  bool of_is_newpage(std::int32_t al_row);

  // The clock of the progress window's date and time service; empty is the system clock.
  n_dwr_datetime::clock_fn of_clock;

  // Read access for tests.
  std::int16_t band_count() const { return ii_band_count; }
  n_dwr_band* band(std::int16_t index) const;
  std::int16_t rows_per_detail() const { return ii_rows_per_detail; }
  const std::vector<bool>& group_newpage() const { return ib_group_newpage; }
  const n_dwr_grid* column_grid() const { return invo_global_vgrid.get(); }
  bool cancelled() const { return ib_cancel; }

 private:
  // Refusal checks of of_create, in order; 1 or -1 after the message.
  std::int16_t of_check_report(reportcontrol* adw_dw);
  // The sheet rows written so far still fit the sheet; else the message and false.
  bool of_rows_fit(std::int32_t al_writer_row);
  // The sheet rows the whole report takes, counted before writing (no cell is written);
  // counting stops once the sheet is over-full. ab_at_most counts the most rows the bands of
  // variable height can take instead of laying out their rows (n_dwr_band::of_count_rows).
  std::int32_t of_count_sheet_rows(bool ab_at_most);
  // True when the report's sheet rows fit the sheet; else the message and false.
  bool of_report_fits();
  // The visited row after al_row: one detail further, and the closing pass exactly once.
  std::int32_t of_next_row(std::int32_t al_row, std::int32_t al_row_cnt) const;
  // Ends the progress display and closes the window while it is open.
  void of_end_progress();

  reportcontrol* idw_dw = nullptr;
  std::int16_t ii_band_count = 0;
  bool ib_show_progress = false;
  w_n_dwr_service_progress* iw_progress = nullptr;
  std::int16_t ii_analyse_as_rowcount = 10;
  bool ib_cancel = false;
  std::int16_t ii_rows_per_detail = 1;
  std::unique_ptr<n_dwr_grid> invo_global_vgrid;
  std::vector<bool> ib_group_newpage;  // element level - 1
  std::vector<std::unique_ptr<n_dwr_band>> invo_bands;
  n_xls_workbook* invo_writer = nullptr;
  n_xls_worksheet* invo_cur_sheet = nullptr;
  n_dwr_service_parm* invo_parm = nullptr;
  std::unique_ptr<n_dwr_service_parm> iown_parm;  // the defaults of the short of_create
  std::unique_ptr<n_dwr_sub> invo_sub;
  std::unique_ptr<n_dwr_colors> invo_colors;
  std::int32_t il_sheet_rows = xls::kRowsBiff8;
  std::int16_t ii_work_result = rt::result::failed;  // the result of the work run under the window
};
