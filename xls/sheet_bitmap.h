// Pictures on a worksheet, shared by both file versions: reading and checking a 24-bit
// uncompressed bitmap file into the picture data that IMDATA carries, checking the scaled
// size, and anchoring a picture of a pixel size to the sheet's grid of columns and rows.
// Refusals show one "Error" message naming the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "xls/sheet_records.h"

namespace xls::sheet_bitmap {

struct picture {
  std::int32_t width = 0;   // pixels
  std::int32_t height = 0;  // pixels, bottom-up rows
  // 12-byte core header (size 12, width, height, 1 plane, 24 bits) then exactly
  // stride x height bytes of pixel rows, taken from the file's pixel-data offset.
  rt::blob data;
};

// Reads and checks the file; on refusal shows its message (none for an empty file) and
// returns nothing. The name is code-page text; it is opened, and named in the messages,
// in UTF-8.
std::optional<picture> of_process_bitmap(const std::string& as_bitmap_filename);

// The picture's pixel size times the scale, truncated; refused with a message unless
// both lie in 1..65535.
std::optional<std::pair<std::uint16_t, std::uint16_t>> scaled_size(
    const std::string& as_bitmap_filename, const picture& pic, double ad_scale_width,
    double ad_scale_height);

// Pixel size of a column or row of the sheet.
using pixel_size_fn = std::function<std::uint16_t(std::uint32_t)>;

// The anchor of a picture of width x height pixels placed x1, y1 pixels into the start
// cell. The walks to the end column and row stop at the sheet's last column (255) and
// row (65535), or at the given last column and row of a smaller sheet. Nothing when a
// corner lies in a column or row of 0 pixels.
std::optional<xls::sheet_records::anchor> of_position_image(
    std::uint16_t ai_col_start, std::uint16_t ai_row_start, std::uint16_t ai_x1,
    std::uint16_t ai_y1, std::uint16_t ai_width, std::uint16_t ai_height,
    const pixel_size_fn& col_pixels, const pixel_size_fn& row_pixels, std::uint32_t last_col = 255,
    std::uint32_t last_row = 65535);

}  // namespace xls::sheet_bitmap
