#include "platform/nrbf/decimal.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform::nrbf {
namespace {

using Magnitude = unsigned __int128;
constexpr Magnitude Limit = Magnitude(1) << 96;  // magnitudes stay below this

Magnitude PowerOfTen(int n) {
  Magnitude p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Divides by 10^n, rounding half to even.
Magnitude DivideRounded(Magnitude value, int n) {
  if (n == 0) return value;
  const Magnitude divisor = PowerOfTen(n);
  Magnitude quotient = value / divisor;
  const Magnitude remainder = value % divisor;
  const Magnitude half = divisor / 2;
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

}  // namespace

Decimal Decimal::FromInt(int64_t value) {
  Decimal d;
  d.negative_ = value < 0;
  d.magnitude_ = value < 0 ? Magnitude(-(value + 1)) + 1 : Magnitude(value);
  return d;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  Decimal d;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative_ = text[i++] == '-';
  bool digits = false, point = false;
  Magnitude magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (point && ++d.scale_ > MaxScale) return std::nullopt;
    magnitude = magnitude * 10 + Magnitude(c - '0');
    if (magnitude >= Limit) return std::nullopt;
  }
  if (!digits) return std::nullopt;
  d.magnitude_ = magnitude;
  if (magnitude == 0) d.negative_ = false;
  return d;
}

std::string Decimal::ToString() const {
  std::string digits;
  Magnitude m = magnitude_;
  do {
    digits.push_back(char('0' + int(m % 10)));
    m /= 10;
  } while (m != 0);
  while (digits.size() <= size_t(scale_)) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
  return negative_ ? "-" + digits : digits;
}

double Decimal::ToDouble() const {
  const double value = double(magnitude_) / double(PowerOfTen(scale_));
  return negative_ ? -value : value;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  using M = Decimal::Magnitude;
  const int scale = std::max(a.scale_, b.scale_);
  // Raising a 96-bit magnitude by up to 28 places can pass 128 bits; when it would, the common
  // scale is lowered until both operands fit (the finer one is then rounded).
  int target = scale;
  auto aligned = [&](const Decimal& d, int to, M& out) {
    M v = d.magnitude_;
    for (int i = d.scale_; i < to; ++i) {
      if (v > (~M(0)) / 20) return false;  // keep headroom for the sum
      v *= 10;
    }
    out = v;
    return true;
  };
  M ma = 0, mb = 0;
  while (!(aligned(a, target, ma) && aligned(b, target, mb))) --target;
  // Operands with a scale above the target lose their extra digits to rounding.
  auto reduce = [&](const Decimal& d, M& v) {
    if (d.scale_ > target) v = DivideRounded(d.magnitude_, d.scale_ - target);
  };
  reduce(a, ma);
  reduce(b, mb);

  Decimal r;
  M sum;
  if (a.negative_ == b.negative_) {
    sum = ma + mb;
    r.negative_ = a.negative_;
  } else if (ma >= mb) {
    sum = ma - mb;
    r.negative_ = a.negative_;
  } else {
    sum = mb - ma;
    r.negative_ = b.negative_;
  }
  // Drop as few places as needed, rounding once from the exact sum.
  int drop = 0;
  while (drop < target && DivideRounded(sum, drop) >= Limit) ++drop;
  sum = DivideRounded(sum, drop);
  if (sum >= Limit) throw std::overflow_error("decimal sum out of range");
  r.magnitude_ = sum;
  r.scale_ = int8_t(target - drop);
  if (sum == 0) r.negative_ = false;
  return r;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
  const bool aZero = a.magnitude_ == 0, bZero = b.magnitude_ == 0;
  if (aZero && bZero) return 0;
  const int aSign = aZero ? 0 : (a.negative_ ? -1 : 1);
  const int bSign = bZero ? 0 : (b.negative_ ? -1 : 1);
  if (aSign != bSign) return aSign < bSign ? -1 : 1;
  // Same sign: compare the magnitudes at a common scale. Raising the one with the smaller scale can
  // only pass 2^96 * 10^k when it is the larger one, so stop as soon as it is above the other.
  Magnitude ma = a.magnitude_, mb = b.magnitude_;
  int magnitudeOrder = 0;
  if (a.scale_ != b.scale_) {
    const bool raiseA = a.scale_ < b.scale_;
    Magnitude& low = raiseA ? ma : mb;
    const Magnitude high = raiseA ? mb : ma;
    for (int i = std::min(a.scale_, b.scale_); i < std::max(a.scale_, b.scale_) && low <= high; ++i) low *= 10;
  }
  magnitudeOrder = ma < mb ? -1 : (ma > mb ? 1 : 0);
  return aSign * magnitudeOrder;
}

}  // namespace platform::nrbf
