// Exact decimal arithmetic on scaled 64-bit integers with 128-bit intermediates.
#include "runtime/report/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {

// Computes on units / 10^scale by widening to 128 bits, working there and bringing the result back
// to 64 bits. The usual way back is fit(), which cuts the scale until the units fit and clamps at
// scale 0, so arithmetic saturates instead of failing. Null is kept for text that parse cannot
// take and for a zero divisor in divide. Sums and comparisons first bring both operands to the
// larger scale, which stays within 128 bits because scales stop at 18.
__extension__ typedef __int128 i128;

// The largest power that fits 128 bits is 10^38. Zero or a negative n gives 1.
i128 pow10(int n) {
  i128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Divides rounding half away from zero.
i128 div_round(i128 a, i128 b) {
  // Integer division truncates toward zero, so the remainder decides whether to step one further
  // out: -25 / 10 gives q = -2 and r = 5, and 2 * 5 >= 10 makes it -3. The sign comes from a and b
  // because q may be 0, as for -7 / 10, which becomes -1.
  i128 q = a / b;
  i128 r = a % b;
  if (r < 0) r = -r;
  i128 bb = b < 0 ? -b : b;
  if (2 * r >= bb) q += ((a < 0) != (b < 0)) ? -1 : 1;
  return q;
}

std::int64_t clamp64(i128 v) {
  constexpr i128 hi = INT64_MAX;
  constexpr i128 lo = INT64_MIN;
  return static_cast<std::int64_t>(v > hi ? hi : (v < lo ? lo : v));
}

// Brings a wide value down to a scale whose units fit 64 bits.
decimal fit(i128 units, int scale) {
  constexpr i128 limit = INT64_MAX;
  // Digits after the point are given up before the value is: the loop stops at scale 0, and units
  // still too large are then clamped.
  while (scale > decimal::max_scale || ((units > limit || units < -limit) && scale > 0)) {
    units = div_round(units, 10);
    --scale;
  }
  return decimal(clamp64(units), scale);
}

}  // namespace

std::optional<decimal> decimal::parse(std::string_view text) {
  std::size_t i = 0;
  std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  if (i == n) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  i128 units = 0;
  int scale = 0;
  int digits = 0;
  bool any_digit = false;
  bool point = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    // Leading zeros are not counted, so this limits significant digits; 36 of them stay below the
    // 128-bit maximum of about 1.7 * 10^38.
    if (digits >= 36) return std::nullopt;
    any_digit = true;
    units = units * 10 + (c - '0');
    if (units != 0) ++digits;
    if (point) ++scale;
  }
  // A sign, a point or an exponent alone is no number.
  if (!any_digit) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool eneg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) eneg = text[i++] == '-';
    if (i == n) return std::nullopt;
    int exp = 0;
    for (; i < n; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      exp = exp * 10 + (text[i] - '0');
      if (exp > 40) return std::nullopt;
    }
    // 1.5E-2 arrives with units 15 and scale 1 and leaves with scale 3, that is 0.015. For 1e3 the
    // scale becomes -3, and the units are multiplied up below.
    scale += eneg ? exp : -exp;
  }
  if (i != n) return std::nullopt;
  constexpr i128 limit = INT64_MAX;
  // Zero stays zero whatever its exponent; 10^39 would not fit even 128 bits.
  if (units == 0 && scale < 0) scale = 0;
  if (scale < 0) {
    // Checked before multiplying, so that a large exponent cannot overflow.
    if (-scale > 18 || units > limit / pow10(-scale)) return std::nullopt;
    units *= pow10(-scale);
    scale = 0;
  }
  if (negative) units = -units;
  while (scale > max_scale) {
    units = div_round(units, 10);
    --scale;
  }
  if (units > limit || units < -limit) return std::nullopt;
  return decimal(static_cast<std::int64_t>(units), scale);
}

decimal decimal::of_double(double v, int scale) {
  if (!std::isfinite(v)) return decimal();
  long double scaled = std::round(static_cast<long double>(v) * std::pow(10.0L, scale));
  // Held within 128 bits for the cast; fit() clamps it to the 64-bit range all the same.
  constexpr long double wide = 1e37L;
  scaled = std::clamp(scaled, -wide, wide);
  return fit(static_cast<i128>(scaled), scale);
}

decimal decimal::rescaled(int scale) const {
  if (scale < 0) scale = 0;
  if (scale > max_scale) scale = max_scale;
  if (scale == scale_) return *this;
  // A value too large for the wider scale comes back with fewer digits than asked for, because
  // fit() cuts the scale again.
  if (scale > scale_) return fit(static_cast<i128>(units_) * pow10(scale - scale_), scale);
  return decimal(clamp64(div_round(units_, pow10(scale_ - scale))), scale);
}

decimal decimal::normalized() const {
  decimal d = *this;
  while (d.scale_ > 0 && d.units_ % 10 == 0) {
    d.units_ /= 10;
    --d.scale_;
  }
  return d;
}

double decimal::to_double() const {
  return static_cast<double>(static_cast<long double>(units_) / std::pow(10.0L, scale_));
}

std::int64_t decimal::to_long() const { return clamp64(static_cast<i128>(units_) / pow10(scale_)); }

std::string decimal::to_string() const {
  // Widened before the sign is dropped, since -INT64_MIN does not fit 64 bits.
  i128 u = units_;
  bool negative = u < 0;
  if (negative) u = -u;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u != 0);
  while (static_cast<int>(digits.size()) <= scale_) digits.insert(digits.begin(), '0');
  // The padding above leaves at least one digit before the point: units 5 at scale 2 become 005
  // and then 0.05.
  if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

decimal operator+(const decimal& a, const decimal& b) {
  int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
  return fit(static_cast<i128>(a.units_) * pow10(s - a.scale_) +
                 static_cast<i128>(b.units_) * pow10(s - b.scale_),
             s);
}

decimal operator-(const decimal& a, const decimal& b) { return a + (-b); }

decimal operator*(const decimal& a, const decimal& b) {
  // Scales add up, to 36 at most before fit() cuts them; 1.5 * 2.25 is 15 * 225 = 3375 at scale 3.
  return fit(static_cast<i128>(a.units_) * b.units_, a.scale_ + b.scale_);
}

std::optional<decimal> decimal::divide(const decimal& a, const decimal& b) {
  if (b.units_ == 0) return std::nullopt;
  // Six digits more than the finer operand has: 2 / 3 runs six steps to q = 666666 with remainder
  // 2, which rounds up to 0.666667.
  int s = (a.scale_ > b.scale_ ? a.scale_ : b.scale_) + 6;
  if (s > max_scale) s = max_scale;
  // a/b = (ua/10^sa) / (ub/10^sb); result units at scale s.
  int shift = s - a.scale_ + b.scale_;
  i128 num = a.units_;
  i128 den = b.units_;
  if (shift >= 0) {
    // One digit at a time, since num * 10^shift may not fit 128 bits; digits past what
    // fit() would keep are not made.
    i128 q = num / den;
    i128 r = num % den;
    for (; shift > 0 && (q < 0 ? -q : q) < pow10(36); --shift) {
      r *= 10;
      q = q * 10 + r / den;
      r %= den;
    }
    if (2 * (r < 0 ? -r : r) >= (den < 0 ? -den : den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
    // Steps left over because q had reached 36 digits are taken off the scale.
    return fit(q, s - shift < 0 ? 0 : s - shift);
  }
  den *= pow10(-shift);
  return fit(div_round(num, den), s);
}

std::strong_ordering operator<=>(const decimal& a, const decimal& b) {
  // 1.5 and 1.50 both become 150 at scale 2 and compare equal.
  int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
  i128 x = static_cast<i128>(a.units_) * pow10(s - a.scale_);
  i128 y = static_cast<i128>(b.units_) * pow10(s - b.scale_);
  return x < y ? std::strong_ordering::less
               : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace rt
