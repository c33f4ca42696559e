// Test helper: the bytes of a small Windows bitmap file (14-byte file header, 40-byte info
// header, bottom-up pixel rows padded to 4 bytes), with fields that tests can spoil.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sheet_test {

struct bmp_spec {
  std::int32_t width = 10;
  std::int32_t height = 10;
  std::int16_t planes = 1;
  std::int16_t bits = 24;
  std::int32_t compression = 0;
  std::int32_t drop = 0;   // bytes cut off the end
  std::int32_t extra = 0;  // bytes added at the end
};

inline void put_le(std::vector<std::uint8_t>& v, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) v.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Pixel byte i holds i modulo 256.
inline std::vector<std::uint8_t> make_bmp(const bmp_spec& s) {
  const std::uint32_t stride =
      (static_cast<std::uint32_t>(s.width < 0 ? -s.width : s.width) * 3 + 3) / 4 * 4;
  const std::uint32_t rows = static_cast<std::uint32_t>(s.height < 0 ? -s.height : s.height);
  std::vector<std::uint8_t> v = {'B', 'M'};
  put_le(v, 54 + stride * rows, 4);  // file size
  put_le(v, 0, 4);
  put_le(v, 54, 4);  // pixel data offset
  put_le(v, 40, 4);  // info header size
  put_le(v, static_cast<std::uint32_t>(s.width), 4);
  put_le(v, static_cast<std::uint32_t>(s.height), 4);
  put_le(v, static_cast<std::uint16_t>(s.planes), 2);
  put_le(v, static_cast<std::uint16_t>(s.bits), 2);
  put_le(v, static_cast<std::uint32_t>(s.compression), 4);
  put_le(v, stride * rows, 4);
  put_le(v, 2835, 4);
  put_le(v, 2835, 4);
  put_le(v, 0, 4);
  put_le(v, 0, 4);
  for (std::uint32_t i = 0; i < stride * rows; ++i) v.push_back(static_cast<std::uint8_t>(i));
  v.resize(v.size() - static_cast<std::size_t>(s.drop) + static_cast<std::size_t>(s.extra));
  return v;
}

inline std::string write_file(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace sheet_test
