#pragma once
// A 128-bit decimal number as the save format stores it: a 96-bit magnitude, a sign and a scale of
// 0 to 28 decimal places. The scale is part of the value's identity, as in the format's own text form:
// 1.50 + 1.50 is "3.00", not "3".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::nrbf {

class Decimal {
 public:
  static constexpr int MaxScale = 28;

  Decimal() = default;
  static Decimal FromInt(int64_t value);
  // The invariant text form: optional sign, digits, optional '.' and digits. No exponent, no
  // grouping. Texts outside the range (more than 28 decimals, more than 96 bits) give nothing.
  static std::optional<Decimal> Parse(std::string_view text);

  std::string ToString() const;  // invariant form, trailing zeros of the scale kept
  double ToDouble() const;
  int scale() const { return scale_; }
  bool negative() const { return negative_; }

  // Sum with the larger of the two scales; digits that do not fit are rounded half to even, and a
  // sum beyond the range throws std::overflow_error.
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  friend Decimal operator-(const Decimal& a) {
    Decimal r = a;
    r.negative_ = !a.negative_ && a.magnitude_ != 0;
    return r;
  }

  // Numeric comparison: 3.00 equals 3.
  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }
  // Same number and same scale.
  bool IdenticalTo(const Decimal& other) const {
    return magnitude_ == other.magnitude_ && scale_ == other.scale_ && negative_ == other.negative_;
  }

 private:
  using Magnitude = unsigned __int128;
  static int Compare(const Decimal& a, const Decimal& b);

  // The magnitude in three 32-bit words, not as one 16-byte-aligned integer, so that a decimal takes
  // 16 bytes (and a graph's values, which may hold one, 24).
  class Packed {
   public:
    Packed(Magnitude m = 0) : words_{uint32_t(m), uint32_t(m >> 32), uint32_t(m >> 64)} {}  // m below 2^96
    operator Magnitude() const { return Magnitude(words_[2]) << 64 | Magnitude(words_[1]) << 32 | words_[0]; }

   private:
    uint32_t words_[3];
  };

  Packed magnitude_;
  int8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace platform::nrbf
