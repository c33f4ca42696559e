// Row and column settings of a worksheet, shared by both file versions.
#include "xls/sheet_settings.h"

#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"
#include "xls/sheet_records.h"
#include "xls/sheet_units.h"

namespace rec = xls::sheet_records;
namespace units = xls::sheet_units;

std::int32_t xls::sheet_settings::of_xf(n_xls_workbook* workbook, std::uint32_t row,
                                        std::uint32_t col, const format_ref& format) const {
  if (workbook == nullptr) return rec::kDefaultXf;
  if (format) return workbook->of_reg_format(format);
  if (const format_ref* stored = row_formats.find(row); stored && *stored) {
    return workbook->of_reg_format(*stored);
  }
  if (const format_ref* stored = col_formats.find(col); stored && *stored) {
    return workbook->of_reg_format(*stored);
  }
  return rec::kDefaultXf;
}

rt::blob xls::sheet_settings::of_set_row(n_xls_workbook* workbook, std::uint32_t row,
                                         std::optional<double> height, const format_ref& format,
                                         std::optional<bool> hidden) {
  std::uint16_t xf = rec::kDefaultXf;
  std::uint16_t grbit = rec::kRowBase;
  const format_ref* stored_format = row_formats.find(row);
  const format_ref applying = format ? format : stored_format ? *stored_format : nullptr;
  if (applying && workbook) {
    // Registered now, with its properties as they are now.
    xf = rec::xf_field(workbook->of_reg_format(applying));
    grbit |= rec::kRowFormatted;
  }
  std::uint16_t twips = 255;
  if (height) {
    twips = units::of_get_xls_height(*height);
  } else if (const double* stored = row_sizes.find(row)) {
    twips = units::stored_height_twips(*stored);
  }
  const bool* stored_hidden = row_hiddens.find(row);
  if (hidden ? *hidden : stored_hidden && *stored_hidden) grbit |= rec::kRowHidden;

  rt::blob record = rec::row(static_cast<std::uint16_t>(row), twips, grbit, xf);
  if (hidden) row_hiddens.set(row, *hidden);
  if (height) row_sizes.set(row, *height);
  if (format) row_formats.set(row, format);
  return record;
}

void xls::sheet_settings::of_set_column(n_xls_workbook* workbook, std::uint16_t first,
                                        std::uint16_t last, std::optional<double> width,
                                        const format_ref& format, std::optional<bool> hidden) {
  // No width is the standard 8.43 characters; no hidden flag leaves the columns shown.
  n_xls_colinfo entry{first, last, width.value_or(8.43), nullptr, hidden.value_or(false)};
  if (format) {
    // The record shows the format as it is now; later changes reach only the cells.
    entry.invo_format = format;
    if (workbook) {
      if (format_ref copy = workbook->of_add_format()) {
        copy->of_copy(*format);
        entry.invo_format = std::move(copy);
      }
      workbook->of_reg_format(entry.invo_format);
    }
  }
  invo_colinfo.push_back(std::move(entry));
  // A 32-bit counter: a range ending at column 65535 ends.
  for (std::uint32_t c = first; c <= last; ++c) {
    col_sizes.set(c, width);
    if (hidden) col_hiddens.set(c, *hidden);
    if (format) col_formats.set(c, format);
  }
}

xls::sheet_settings::column xls::sheet_settings::of_get_column(std::uint16_t col) const {
  column out;
  if (const std::optional<double>* width = col_sizes.find(col)) out.width = *width;
  if (const format_ref* format = col_formats.find(col)) out.format = *format;
  if (const bool* hidden = col_hiddens.find(col)) out.hidden = *hidden;
  return out;
}

std::vector<rt::blob> xls::sheet_settings::of_colinfo_records(const n_xls_workbook* workbook,
                                                              int reserved) const {
  std::vector<rt::blob> out;
  out.reserve(invo_colinfo.size());
  for (auto it = invo_colinfo.rbegin(); it != invo_colinfo.rend(); ++it) {
    const std::uint16_t coldx = units::of_get_xls_width(it->id_width);
    std::uint16_t xf = rec::kDefaultXf;
    if (it->invo_format && workbook) xf = rec::xf_field(workbook->of_get_xf(it->invo_format));
    out.push_back(
        rec::colinfo(it->ii_firstcol, it->ii_lastcol, coldx, xf, it->ib_hidden, reserved));
  }
  return out;
}

std::uint16_t xls::sheet_settings::of_size_col(std::uint32_t col) const {
  const std::optional<double>* width = col_sizes.find(col);
  return units::column_pixels(width ? *width : std::nullopt);
}

std::uint16_t xls::sheet_settings::of_size_row(std::uint32_t row) const {
  const double* height = row_sizes.find(row);
  return units::row_pixels(height ? std::optional<double>(*height) : std::nullopt);
}
