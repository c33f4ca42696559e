// Test doubles of the export: a workbook whose file creation and writing can be made to
// fail, a sheet that counts what it is given, and a progress window face that records the
// bar and can press Cancel at the n-th yield.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/progress/headless_face.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"
#include "xls/n_xls_worksheet.h"

// What a writer and its sheet were asked, kept after the writer is gone.
struct writer_log {
  std::vector<std::string> created;
  bool whole_file = false;  // of_create was asked for the whole file or nothing
  std::vector<std::string> sheet_names;
  int closes = 0;
  int cells = 0;
  std::int32_t last_row = -1;  // the highest sheet row given a cell
  std::vector<std::pair<std::int32_t, double>> widths;
  std::optional<std::uint16_t> gridlines;
};

class counting_sheet : public n_xls_worksheet {
 public:
  explicit counting_sheet(writer_log& log) : log_(log) {}

  using n_xls_worksheet::of_set_column_width;
  using n_xls_worksheet::of_set_row_height;

  // Counts text cells and plain blank cells (numbers and merged blanks are not counted).
  std::int16_t write_cell(std::int32_t al_row, std::int32_t, const xls_cell_value& v,
                          const format_ref&) override {
    log_.last_row = std::max(log_.last_row, al_row);
    return count(v, true);
  }
  std::int16_t merge_cell(std::int32_t, std::int32_t, std::int32_t al_last_row, std::int32_t,
                          const xls_cell_value& v, const format_ref&) override {
    log_.last_row = std::max(log_.last_row, al_last_row);
    return count(v, false);
  }
  std::int16_t of_set_row_height(std::int32_t, double) override { return 1; }
  std::int16_t of_set_column_width(std::int32_t al_col, double ad_width) override {
    log_.widths.emplace_back(al_col, ad_width);
    return 1;
  }
  std::int16_t of_hide_gridlines(std::uint16_t ai_option) override {
    log_.gridlines = ai_option;
    return 1;
  }

 private:
  std::int16_t count(const xls_cell_value& v, bool blanks) {
    if (std::holds_alternative<std::string>(v)) return ++log_.cells, 1;
    if (blanks && std::holds_alternative<std::monostate>(v)) return ++log_.cells, 1;
    return 0;
  }
  writer_log& log_;
};

// Creates the named file for real and writes "workbook" into it when closed; asked for the
// whole file (ib_whole_file), it writes nothing before a successful close, as the real
// writer keeps the file beside its name until then.
class fake_writer : public n_xls_workbook {
 public:
  using n_xls_workbook::of_add_worksheet;

  explicit fake_writer(writer_log& log) : log(log) {}

  std::int16_t of_create(const std::optional<std::string>& as_filename) override {
    log.created.push_back(as_filename.value_or("<null>"));
    log.whole_file = ib_whole_file;
    if (create_result != 1 || !as_filename) return create_result;
    if (!ib_whole_file) std::ofstream(*as_filename) << "partial";
    is_filename = *as_filename;
    return 1;
  }
  std::int16_t of_close() override {
    ++log.closes;
    if (close_result == 1) std::ofstream(is_filename) << "workbook";
    return close_result;
  }
  n_xls_worksheet* of_add_worksheet(const std::string& as_worksheetname) override {
    log.sheet_names.push_back(as_worksheetname);
    if (refuse_sheet) return nullptr;
    invo_worksheets.push_back(std::make_unique<counting_sheet>(log));
    return invo_worksheets.back().get();
  }
  format_ref of_add_format() override { return std::make_shared<n_xls_format>(); }

  std::int16_t create_result = 1;
  std::int16_t close_result = 1;
  bool refuse_sheet = false;
  writer_log& log;
};

class recording_bar : public export_progress::native_bar {
 public:
  void set_range(std::uint16_t min, std::uint16_t max) override { ranges.emplace_back(min, max); }
  void set_pos(std::int32_t value) override { positions.push_back(value); }
  void set_step(std::uint16_t step) override { steps.push_back(step); }
  void step_it() override { ++step_its; }

  std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;
  std::vector<std::int32_t> positions;
  std::vector<std::uint16_t> steps;
  int step_its = 0;
};

// What one progress window showed, kept after the window is gone.
struct face_record {
  recording_bar bar;
  std::string title;
  std::vector<std::string> remain_texts;
  int yields = 0;
  int opens = 0;
  bool closed_by_close = false;
  bool open_at_end = false;
};

class recording_face : public export_progress::headless_face {
 public:
  recording_face(face_record& record, int cancel_at_yield, std::optional<size> screen)
      : record_(record), cancel_at_yield_(cancel_at_yield), screen_(screen) {}

  export_progress::native_bar* bar() override { return &record_.bar; }
  void set_title(const std::string& title) override { record_.title = title; }
  std::optional<size> screen_size() override { return screen_; }
  void set_remain_text(const std::string& text) override { record_.remain_texts.push_back(text); }
  void open_modal(const std::function<void()>& on_open) override {
    ++record_.opens;
    export_progress::headless_face::open_modal(on_open);
  }
  void close() override {
    record_.closed_by_close = true;
    export_progress::headless_face::close();
  }
  // The operator presses Cancel during the n-th yield.
  void yield() override {
    if (++record_.yields == cancel_at_yield_ && on_cancel) on_cancel();
  }

 private:
  face_record& record_;
  int cancel_at_yield_;
  std::optional<size> screen_;
};

// Installs a recording face for every progress window while alive.
class scoped_recording_faces {
 public:
  explicit scoped_recording_faces(
      int cancel_at_yield = 0,
      std::optional<export_progress::face::size> screen = export_progress::face::size{10000, 6000})
      : previous_(export_progress::set_face_factory([this, cancel_at_yield, screen] {
          records.push_back(std::make_unique<face_record>());
          return std::make_unique<recording_face>(*records.back(), cancel_at_yield, screen);
        })) {}
  ~scoped_recording_faces() { export_progress::set_face_factory(std::move(previous_)); }
  scoped_recording_faces(const scoped_recording_faces&) = delete;
  scoped_recording_faces& operator=(const scoped_recording_faces&) = delete;

  face_record& last() { return *records.back(); }
  std::vector<std::unique_ptr<face_record>> records;

 private:
  export_progress::face_factory previous_;
};
