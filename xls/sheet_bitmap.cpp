// Bitmap reading, checking and anchoring for worksheet pictures.
#include "xls/sheet_bitmap.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"

namespace xls::sheet_bitmap {
namespace {

void refuse(const std::string& text) { rt::show_error(text); }

// Assembles four bytes low byte first and does not check the index, so the caller must know that
// the file reaches at + 3. The signed result lets a height stored as FF FF FF FF come out as -1,
// which the header check then refuses.
std::int32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  const std::uint32_t v =
      static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
      static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  return static_cast<std::int32_t>(v);
}

std::int16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | b[at + 1] << 8));
}

// Emits the low byte first and drops bits above the given width: 24 in 2 bytes becomes 18 00 in
// hex.
void put_le(rt::blob& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The first failing check's message suffix, or an empty text when the header passes.
std::string header_fault(const std::vector<std::uint8_t>& file) {
  // This test has to come first, because every later check reads fixed offsets, the highest being
  // byte 33. A file of exactly 54 bytes holds headers but no pixels and is refused too.
  if (file.size() <= 54) return " doesn't contain enough data";
  if (file[0] != 'B' || file[1] != 'M') return " doesn't appear to to be a valid bitmap image";
  const std::int32_t width = read32(file, 18);
  const std::int32_t height = read32(file, 22);
  // Width and height are later stored in 16-bit fields of the picture data, so a larger value
  // would be cut off there.
  if (width > 65535) return ": largest image width supported is 65535";
  if (height > 65535) return ": largest image height supported is 65535";
  if (read16(file, 28) != 24) return " isn't a 24bit true color bitmap";
  if (read16(file, 26) != 1) return ": only 1 plane supported in bitmap image";
  if (read32(file, 30) != 0) return ": compression not supported in bitmap image";
  // Top-down bitmaps (negative height) and empty images cannot be placed.
  if (width <= 0 || height <= 0) return ": image width and height must be positive";
  return {};
}

}  // namespace

std::optional<picture> of_process_bitmap(const std::string& as_filename) {
  // The name arrives in code-page text; the file system and the message box speak UTF-8.
  const std::string as_bitmap_filename = rt::codepage_to_utf8(as_filename);
  std::ifstream in(as_bitmap_filename, std::ios::binary);
  if (!in) {
    refuse("Couldn't open " + as_bitmap_filename);
    return std::nullopt;
  }
  std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
  in.close();
  if (file.empty()) return std::nullopt;

  if (const std::string fault = header_fault(file); !fault.empty()) {
    refuse(as_bitmap_filename + fault);
    return std::nullopt;
  }
  picture pic;
  pic.width = read32(file, 18);
  pic.height = read32(file, 22);
  // Rows of 3 bytes a pixel, padded to 4 bytes; the data must hold every row.
  const std::uint64_t stride = (static_cast<std::uint64_t>(pic.width) * 3 + 3) / 4 * 4;
  // 64 bits are needed: a 65535 x 65535 image takes 196608 bytes a row and almost 12.9 billion in
  // all. For a small case, 5 pixels take 15 bytes, padded to a stride of 16.
  const std::uint64_t pixels = stride * static_cast<std::uint64_t>(pic.height);
  const std::uint32_t offset = static_cast<std::uint32_t>(read32(file, 10));
  // The order matters: the offset is compared with the file size before the unsigned subtraction,
  // which would otherwise wrap to a huge number and let the last test pass. An offset below 54
  // would point into the headers.
  if (offset < 54 || offset > file.size() || file.size() - offset < pixels) {
    refuse(as_bitmap_filename + " doesn't contain enough data");
    return std::nullopt;
  }
  pic.data.reserve(12 + pixels);
  put_le(pic.data, 12, 4);
  put_le(pic.data, static_cast<std::uint32_t>(pic.width), 2);
  put_le(pic.data, static_cast<std::uint32_t>(pic.height), 2);
  put_le(pic.data, 1, 2);
  put_le(pic.data, 24, 2);
  // Copies just the computed rows, so bytes that follow them in the file are left out.
  pic.data.append(file.data() + offset, pixels);
  return pic;
}

std::optional<std::pair<std::uint16_t, std::uint16_t>> scaled_size(const std::string& as_filename,
                                                                   const picture& pic,
                                                                   double ad_scale_width,
                                                                   double ad_scale_height) {
  const std::string as_bitmap_filename = rt::codepage_to_utf8(as_filename);
  const double width = std::trunc(pic.width * ad_scale_width);
  const double height = std::trunc(pic.height * ad_scale_height);
  // Written as a negated range so that a NaN scale, for which every comparison is false, is
  // refused before the casts. A 100 pixel width at scale 0.005 truncates to 0 and is refused as
  // well.
  if (!(width >= 1.0 && width <= 65535.0 && height >= 1.0 && height <= 65535.0)) {
    refuse(as_bitmap_filename + ": scaled image size must be 1 to 65535 pixels");
    return std::nullopt;
  }
  return std::pair{static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
}

namespace {

// Walks from `start` while the distance covers whole cells, stopping at `last`; returns the
// end cell and leaves in `distance` the pixels into it.
std::uint32_t walk(std::uint32_t start, std::uint32_t last, std::uint32_t& distance,
                   const pixel_size_fn& size) {
  std::uint32_t end = start;
  // Cells of size 0 are stepped over, since any distance covers them. With 64 pixel columns, a
  // distance of 149 passes two columns and leaves 21. At `last` the walk stops even if the
  // distance still exceeds that cell.
  while (end < last && distance >= size(end)) {
    distance -= size(end);
    ++end;
  }
  return end;
}

// Converts pixels into a cell to parts of its size: 21 of 64 pixels at 1024 units gives 336. The
// cap at units - 1 covers a walk that stopped at the last cell with distance left over. The size
// must not be 0.
std::uint16_t fraction(std::uint32_t distance, std::uint32_t size, double units) {
  const double value = std::trunc(static_cast<double>(distance) / size * units);
  return static_cast<std::uint16_t>(value >= units ? units - 1 : value);
}

}  // namespace

std::optional<xls::sheet_records::anchor> of_position_image(
    std::uint16_t ai_col_start, std::uint16_t ai_row_start, std::uint16_t ai_x1,
    std::uint16_t ai_y1, std::uint16_t ai_width, std::uint16_t ai_height,
    const pixel_size_fn& col_pixels, const pixel_size_fn& row_pixels, std::uint32_t last_col,
    std::uint32_t last_row) {
  std::uint32_t x1 = ai_x1;
  std::uint32_t y1 = ai_y1;
  // An offset reaching beyond the start cell is reset to its edge, not carried into the next cell.
  if (x1 >= col_pixels(ai_col_start)) x1 = 0;
  if (y1 >= row_pixels(ai_row_start)) y1 = 0;
  if (ai_width == 0 || ai_height == 0) return std::nullopt;
  // The distance is that of the picture's last pixel, hence the - 1: 64 pixels from the edge of a
  // 64 pixel column end at pixel 63 of it, not in the next column. The zero test above keeps this
  // from wrapping below 0.
  std::uint32_t width = ai_width + x1 - 1;
  std::uint32_t height = ai_height + y1 - 1;
  const std::uint32_t col_end = walk(ai_col_start, last_col, width, col_pixels);
  const std::uint32_t row_end = walk(ai_row_start, last_row, height, row_pixels);

  const std::uint32_t start_w = col_pixels(ai_col_start);
  const std::uint32_t end_w = col_pixels(col_end);
  const std::uint32_t start_h = row_pixels(ai_row_start);
  const std::uint32_t end_h = row_pixels(row_end);
  // Must precede the fractions, which divide by these sizes. An end size of 0 arises only at the
  // sheet's last column or row, as the walk passes other empty cells.
  if (start_w == 0 || end_w == 0 || start_h == 0 || end_h == 0) return std::nullopt;

  xls::sheet_records::anchor a;
  a.col_left = ai_col_start;
  a.dx_left = fraction(x1, start_w, 1024.0);
  a.row_top = ai_row_start;
  a.dy_top = fraction(y1, start_h, 256.0);
  a.col_right = static_cast<std::uint16_t>(col_end);
  a.dx_right = fraction(width, end_w, 1024.0);
  a.row_bottom = static_cast<std::uint16_t>(row_end);
  a.dy_bottom = fraction(height, end_h, 256.0);
  return a;
}

}  // namespace xls::sheet_bitmap
