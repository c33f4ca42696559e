// n_dwr_band: one exported band of the report (header, group header, detail, group trailer,
// summary, footer). It takes the band's objects as fields on the shared column grid and its
// own row grid, decides for every visited data row (and the closing pass, row count + 1)
// whether and for which data row it is written, and writes its fields as cells.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class reportcontrol;
class n_xls_workbook;
class n_xls_worksheet;
class n_dwr_service_parm;
class n_dwr_colors;
class n_dwr_field;
class n_dwr_grid;
class n_cst_hash_long;

class n_dwr_band {
 public:
  n_dwr_band();
  ~n_dwr_band();
  n_dwr_band(const n_dwr_band&) = delete;
  n_dwr_band& operator=(const n_dwr_band&) = delete;

  std::int16_t of_add_field(const std::string& as_name);
  std::int16_t of_dynamic_horisontal_layout(std::int32_t al_row);
  // Writes the band for data row al_row from sheet row al_writer_row; the sheet rows taken.
  std::int32_t of_process_row(std::int32_t al_row, std::int32_t al_writer_row);
  std::int16_t of_set_row_height(std::int32_t al_writer_row);
  void of_find_row_in_detail();
  std::int16_t of_register(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                           n_xls_worksheet* anvo_sheet, n_dwr_service_parm* anvo_parm,
                           n_dwr_colors* anvo_colors, std::int16_t ai_rows_per_detail);
  // Band types: 1 header, 2 group header, 3 detail, 4 group trailer, 5 summary, 6 footer.
  // anvo_vgrid is the shared column grid (not owned); null gives the band a grid of its own.
  std::int16_t of_init(const std::string& as_band_name, std::int16_t ai_band_type,
                       std::int16_t ai_group_level, bool ab_newpage, n_dwr_grid* anvo_vgrid);
  // Sheet rows written for visited row al_row; 0 when the band is not due.
  std::int32_t of_check_process_row(std::int32_t al_row, std::int32_t al_writer_row,
                                    bool ab_newpage);
  // The sheet rows of_check_process_row would take for visited row al_row, writing nothing
  // (it moves il_groupchangerow on as that does; the caller keeps and restores it). With
  // ab_at_most, a band of variable height answers the most rows any layout of it can take
  // (two per field and one for the band), without laying the row out.
  std::int32_t of_count_rows(std::int32_t al_row, bool ab_newpage, bool ab_at_most);

  bool ib_variable_band_height = false;
  std::int32_t il_row_cnt = 0;  // sheet rows one emission takes (never below 0)
  std::string is_band_name;
  std::int16_t ii_band_type = 0;
  std::int16_t ii_group_level = 0;
  bool ib_newpage = false;
  std::int32_t il_ysplit_ind_from = 0;
  std::int32_t il_ysplit_ind_to = 0;
  bool ib_enabled = true;
  std::int16_t ii_fields_count = 0;
  std::int32_t il_groupchangerow = 1;
  std::int32_t il_dw_row_count = 0;
  std::int16_t ii_band_height = 0;
  bool ib_yield_enable = false;
  bool ib_cancel = false;
  // Lets the window system process pending input; called after each written field while
  // ib_yield_enable is set (the driver installs it; empty means nothing to do).
  std::function<void()> of_yield;
  double id_x_coef = 0;
  double id_y_coef = 0;
  double id_conv = 0;
  std::int16_t ii_rows_per_detail = 1;
  std::int16_t ii_dw_processing = 0;

  // Read access for the driver's tests and for e2e checks.
  const n_dwr_grid* row_grid() const { return invo_hgrid.get(); }
  n_dwr_field* field(std::int16_t index) const;

 private:
  // The band's part of a visited row: whether it is due, for which data row, and the group
  // change it moves on to; `emit` writes (or counts) the band for a data row.
  template <typename Emit>
  std::int32_t of_visit_row(std::int32_t al_row, bool ab_newpage, Emit emit);

  // A field's first column and row (sorted grid positions) and its further intervals.
  struct cell_place {
    std::int32_t band_col = 0;
    std::int16_t merge_col = 0;
    std::int32_t band_row = 0;
    std::int16_t merge_row = 0;
  };

  std::unique_ptr<n_dwr_grid> new_grid() const;
  void write_field(n_dwr_field& field, std::int32_t al_row, std::int32_t al_writer_row,
                   const cell_place& place);
  void update_row_count();

  reportcontrol* idw_dw = nullptr;
  std::unique_ptr<n_dwr_grid> invo_hgrid;
  std::unique_ptr<n_dwr_grid> iown_vgrid;  // the band's own column grid when none is shared
  n_dwr_grid* invo_vgrid = nullptr;
  std::vector<std::unique_ptr<n_dwr_field>> invo_fields;
  std::vector<std::int32_t> il_field_top;    // each field's top as row 1 places it
  std::vector<std::int16_t> ii_row_heights;  // band height of data rows 1.. laid out so far
  n_xls_workbook* invo_writer = nullptr;
  n_xls_worksheet* invo_cur_sheet = nullptr;
  n_dwr_service_parm* invo_parm = nullptr;
  n_dwr_colors* invo_colors = nullptr;
  // n-up detail band: object name -> its record within the band (exact, case-sensitive).
  std::unique_ptr<n_cst_hash_long> invo_row_in_detail;
};
