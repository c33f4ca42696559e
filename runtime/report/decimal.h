// An exact decimal number: units / 10^scale. Money is held this way everywhere in the
// report engine, so sums and equality tests of amounts are exact. Scale is 0..18; the
// arithmetic widens to 128 bits and rounds half away from zero when a scale is cut.
#pragma once

#include <cassert>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class decimal {
 public:
  static constexpr int max_scale = 18;

  decimal() = default;
  decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {
    assert(scale >= 0 && scale <= max_scale);
  }
  static decimal of_long(std::int64_t v) { return decimal(v, 0); }

  // Parses "-12.50", "+3", ".5", "1e3", "1.5E-2"; surrounding blanks allowed. Null for
  // anything else or a value that does not fit 18 digits.
  static std::optional<decimal> parse(std::string_view text);
  // From a double, rounded to `scale` digits.
  static decimal of_double(double v, int scale);

  std::int64_t units() const { return units_; }
  int scale() const { return scale_; }

  // The same value with another scale, rounded half away from zero.
  decimal rescaled(int scale) const;
  // Drops trailing zero digits after the point.
  decimal normalized() const;

  double to_double() const;
  // Truncated toward zero.
  std::int64_t to_long() const;
  // Digits with exactly scale() digits after the point ("12.30", "-0.05", "7").
  std::string to_string() const;
  bool is_zero() const { return units_ == 0; }

  decimal operator-() const { return decimal(units_ == INT64_MIN ? INT64_MAX : -units_, scale_); }
  friend decimal operator+(const decimal& a, const decimal& b);
  friend decimal operator-(const decimal& a, const decimal& b);
  friend decimal operator*(const decimal& a, const decimal& b);
  // Null for division by zero.
  static std::optional<decimal> divide(const decimal& a, const decimal& b);

  friend std::strong_ordering operator<=>(const decimal& a, const decimal& b);
  friend bool operator==(const decimal& a, const decimal& b) {
    return (a <=> b) == std::strong_ordering::equal;
  }

 private:
  std::int64_t units_ = 0;
  int scale_ = 0;
};

}  // namespace rt
