// What the fuzz targets share: a check that stops the run with the broken promise, the
// report definitions of data/reports loaded once, and the database's round trip of a decimal.
#pragma once

#include <stdlib.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "runtime/report/decimal.h"

namespace fuzz {

inline void check(bool ok, const char* promise, std::string_view detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n%.*s\n", promise, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline std::string definition_text(const char* name) {
  std::ifstream in(std::string(CASHBOOK_SOURCE_DIR) + "/data/reports/" + name + ".rpt",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of the run's own, made on first use.
inline const std::string& scratch_folder() {
  static const std::string made = [] {
    char pattern[] = "/tmp/cashbook_fuzz.XXXXXX";
    check(mkdtemp(pattern) != nullptr, "a temporary folder is made");
    return std::string(pattern);
  }();
  return made;
}

// A decimal a decimal(scale) column took comes back as it went in through the double the
// database hands over as 15-digit text.
inline void check_comes_back_from_double(const rt::decimal& kept, int scale) {
  char stored[64];
  const auto end = std::to_chars(stored, stored + sizeof stored, kept.to_double(),
                                 std::chars_format::general, 15);
  const auto back = rt::decimal::parse(std::string_view(stored, end.ptr - stored));
  check(back && back->rescaled(scale) == kept,
        "a decimal its column takes comes back from the database's double",
        kept.to_string() + " -> " + std::string(stored, end.ptr));
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
