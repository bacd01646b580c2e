/*
 * Turns one argument into text under a format string. Texts and booleans ignore the format;
 * numbers become a Decimal, a digit string with an exponent, so that rounding to the format works
 * on decimal characters. IsStandard then sends a letter with up to two digits to Standard and
 * everything else to Custom. The functions that round take their own copy of the Decimal, and the
 * sign goes on last, once rounding has settled whether the value is zero.
 */
#include "data/numeric_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {

constexpr int kMaxPrecision = 99;
constexpr int kDoubleDigits = 15;
// A float arrives widened to double, where 0.1f is about 0.10000000149; seven significant digits
// bring back 0.1.
constexpr int kFloatDigits = 7;

// A decimal number: value = 0.digits × 10^exponent. No leading or trailing zeros in `digits`;
// zero has no digits.
struct Decimal {
  std::string digits;
  // Places the decimal point, counted from the front of `digits`: "12" with 4 is 1200, with 1 is
  // 1.2, with -1 is 0.012.
  int exponent = 0;
  bool negative = false;
  bool isInteger = false;   // came from an integer argument
  int defaultDigits = 0;    // significant digits the general format shows

  bool IsZero() const { return digits.empty(); }

  // Trailing zeros can go freely, but each leading zero removed lowers the exponent to keep the
  // value: 0.012 × 10^3 becomes 0.12 × 10^2.
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
      digits.clear();
      exponent = 0;
      return;
    }
    digits.erase(0, lead);
    exponent -= static_cast<int>(lead);
  }

  // Keeps `count` digits from the front, rounding half away from zero.
  void RoundToDigits(int count) {
    // The value is below a tenth of the last kept place, so it becomes zero: 0.04 with no fraction
    // digits gives count -1.
    if (count < 0) {
      digits.clear();
      exponent = 0;
      return;
    }
    if (static_cast<size_t>(count) >= digits.size()) return;
    bool up = digits[static_cast<size_t>(count)] >= '5';
    digits.resize(static_cast<size_t>(count));
    if (up) {
      // Carries through nines: 9.96 cut to two digits turns "99" into "00", gains a leading '1'
      // and a higher exponent, and ends as 10. With count 0 the loop is skipped, and 0.7 becomes 1
      // through the same branch.
      int i = count - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++exponent;
      } else {
        ++digits[static_cast<size_t>(i)];
      }
    }
    Trim();
  }

  // The first `exponent` digits form the integer part, so 12.345 with two fraction digits keeps 2
  // + 2 digits and becomes 12.35.
  void RoundToFraction(int fractionDigits) { RoundToDigits(exponent + fractionDigits); }

  void Scale(int powerOfTen) {
    // Zero must keep exponent 0, or IntegerDigits would pad it out to a row of zeros.
    if (!IsZero()) exponent += powerOfTen;
  }

  // The integer part's digits ("" for zero) and the first `count` fraction digits, zero-padded.
  std::string IntegerDigits() const {
    if (exponent <= 0) return "";
    std::string out = digits.substr(0, static_cast<size_t>(exponent));
    out.append(static_cast<size_t>(exponent) - out.size(), '0');
    return out;
  }
  // The integer part's digits, "0" for none.
  std::string IntegerPart() const { return exponent <= 0 ? std::string(1, '0') : IntegerDigits(); }
  std::string FractionDigits(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
      // A negative exponent gives negative positions, which are the zeros right after the point:
      // "12" with exponent -2 yields "0012".
      long pos = static_cast<long>(exponent) + i;
      out += (pos >= 0 && static_cast<size_t>(pos) < digits.size()) ? digits[static_cast<size_t>(pos)] : '0';
    }
    return out;
  }
};

// Reads the digits out of scientific notation, so the value is already rounded to `significant`
// digits before the format rounds it. NaN and infinities have no exponent to split off;
// FormatFloating handles them first.
Decimal FromFloating(double value, int significant) {
  Decimal d;
  d.defaultDigits = significant;
  d.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0) return d;
  char buffer[64];
  auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
  std::string_view text(buffer, static_cast<size_t>(res.ptr - buffer));
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int exp10 = 0;
  std::string_view expText = text.substr(e + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
  // Scientific form has one digit before the point and Decimal has none: 1234.5 has scientific
  // exponent 3 and gets 4.
  d.exponent = exp10 + 1;
  d.Trim();
  return d;
}

Decimal FromInteger(std::int64_t value) {
  Decimal d;
  d.isInteger = true;
  d.negative = value < 0;
  // The magnitude as unsigned, so that the smallest int64 has one too.
  std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  d.digits = std::to_string(magnitude);
  d.exponent = static_cast<int>(d.digits.size());
  d.defaultDigits = d.exponent;
  d.Trim();
  return d;
}

std::string Group(const std::string& integerDigits, const std::string& separator) {
  std::string out;
  size_t n = integerDigits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += integerDigits[i];
  }
  return out;
}

// Leaves the sign off when rounding left only zero, so -0.001 under "F2" is 0.00 and not -0.00.
std::string Signed(const Decimal& d, std::string body, const NumberConventions& c) {
  return d.negative && !d.IsZero() ? c.negativeSign + body : body;
}

std::string Fixed(Decimal d, int fraction, bool grouped, const NumberConventions& c) {
  d.RoundToFraction(fraction);
  std::string integer = d.IntegerPart();
  std::string body = grouped ? Group(integer, c.groupSeparator) : integer;
  if (fraction > 0) body += c.decimalSeparator + d.FractionDigits(fraction);
  return Signed(d, body, c);
}

std::string General(Decimal d, int precision, const NumberConventions& c) {
  if (precision <= 0) precision = d.defaultDigits > 0 ? d.defaultDigits : 1;
  if (!d.isInteger || d.exponent > precision) d.RoundToDigits(precision);
  if (d.IsZero()) return "0";
  // Read after rounding, which can raise it: 999.9 under "G3" rounds to 1000 and so takes the
  // scientific branch as 1E+03.
  int sciExponent = d.exponent - 1;
  std::string body;
  // Plain notation reaches down to exponent -5, so 0.00001 is written out and 0.000001 becomes
  // 1E-06.
  if (sciExponent >= precision || sciExponent < -5) {
    body = d.digits.substr(0, 1);
    if (d.digits.size() > 1) body += c.decimalSeparator + d.digits.substr(1);
    std::string e = std::to_string(std::abs(sciExponent));
    if (e.size() < 2) e.insert(e.begin(), '0');
    body += std::string("E") + (sciExponent < 0 ? "-" : "+") + e;
  } else {
    body = d.IntegerPart();
    int fraction = static_cast<int>(d.digits.size()) - d.exponent;
    if (fraction > 0) body += c.decimalSeparator + d.FractionDigits(fraction);
  }
  return Signed(d, body, c);
}

std::optional<std::string> Standard(const Decimal& d, char letter, int precision, const NumberConventions& c) {
  switch (letter) {
    case 'N': case 'n': return Fixed(d, precision < 0 ? 2 : precision, true, c);
    case 'F': case 'f': return Fixed(d, precision < 0 ? 2 : precision, false, c);
    case 'G': case 'g': return General(d, precision, c);
    case 'D': case 'd': {
      if (!d.isInteger) return std::nullopt;
      std::string integer = d.IntegerPart();
      // Padding counts digits only, since the sign is added afterwards: -42 under "D5" is -00042.
      // A missing precision is -1 and pads nothing.
      if (static_cast<int>(integer.size()) < precision) integer.insert(0, static_cast<size_t>(precision) - integer.size(), '0');
      return Signed(d, integer, c);
    }
    default: return std::nullopt;
  }
}

// A custom pattern's number part and the literal text around it. Literals between placeholders
// are written after the number.
struct CustomPattern {
  std::string prefix, suffix;
  int minInteger = 0;
  int minFraction = 0;
  int maxFraction = 0;
  bool grouped = false;
  bool hasDecimalPoint = false;
  int scaleThousands = 0;
  bool percent = false;
};

// Walks the pattern once. A comma's meaning depends on what follows, so commas wait in
// pendingCommas: a later integer placeholder turns them into grouping, while the decimal point or
// the end of the pattern makes each a division by 1000. "#,##0" groups, and "0,K" writes 12345 as
// 12K. An unclosed quote or too many placeholders give nothing.
std::optional<CustomPattern> ParseCustom(std::string_view format) {
  // Only the first section of a sectioned pattern is used.
  if (size_t semi = format.find(';'); semi != std::string_view::npos) format = format.substr(0, semi);
  CustomPattern p;
  bool seenPlaceholder = false, inFraction = false;
  int integerPlaceholders = 0, firstZeroFromRight = 0;
  int pendingCommas = 0;
  auto literal = [&](std::string_view text) { (seenPlaceholder ? p.suffix : p.prefix) += text; };
  for (size_t i = 0; i < format.size(); ++i) {
    char ch = format[i];
    if (ch == '0' || ch == '#') {
      seenPlaceholder = true;
      if (pendingCommas > 0 && !inFraction) p.grouped = true;
      pendingCommas = 0;
      if (inFraction) {
        ++p.maxFraction;
        if (ch == '0') p.minFraction = p.maxFraction;
      } else {
        ++integerPlaceholders;
        // Holds the place of the leftmost '0', counted from the left: 4 in "#,##0", which makes
        // minInteger 4 - 4 + 1 = 1.
        if (ch == '0' && firstZeroFromRight == 0) firstZeroFromRight = integerPlaceholders;
      }
    } else if (ch == '.') {
      if (!inFraction) {
        inFraction = true;
        p.hasDecimalPoint = true;
        p.scaleThousands += pendingCommas;
        pendingCommas = 0;
      }
    } else if (ch == ',') {
      if (!inFraction && seenPlaceholder) ++pendingCommas;
    } else if (ch == '%') {
      p.percent = true;
      literal("%");
    } else if (ch == '\\') {
      if (i + 1 < format.size()) literal(format.substr(++i, 1));
    } else if (ch == '\'' || ch == '"') {
      size_t end = format.find(ch, i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      literal(format.substr(i + 1, end - i - 1));
      i = end;
    } else {
      literal(format.substr(i, 1));
    }
    if (p.maxFraction > kMaxPrecision || integerPlaceholders > kMaxPrecision) return std::nullopt;
  }
  if (!inFraction) p.scaleThousands += pendingCommas;
  // The minimum integer digits run from the first '0' to the decimal point.
  p.minInteger = firstZeroFromRight == 0 ? 0 : integerPlaceholders - firstZeroFromRight + 1;
  if (!seenPlaceholder) p.minInteger = 0;
  return p;
}

std::optional<std::string> Custom(Decimal d, std::string_view format, const NumberConventions& c) {
  auto parsed = ParseCustom(format);
  if (!parsed) return std::nullopt;
  const CustomPattern& p = *parsed;
  // Scaling must come before rounding: 0.256 under "0%" is first 25.6 and then 26%.
  if (p.percent) d.Scale(2);
  d.Scale(-3 * p.scaleThousands);
  d.RoundToFraction(p.maxFraction);
  // IntegerDigits gives no "0" for an empty integer part, so "#.##" writes 0.5 as .5; only '0'
  // placeholders add zeros. Padding comes before grouping: 12 under "0,000" is 0,012.
  std::string integer = d.IntegerDigits();
  if (static_cast<int>(integer.size()) < p.minInteger) integer.insert(0, static_cast<size_t>(p.minInteger) - integer.size(), '0');
  std::string fraction = d.FractionDigits(p.maxFraction);
  while (static_cast<int>(fraction.size()) > p.minFraction && fraction.back() == '0') fraction.pop_back();
  std::string body = p.grouped ? Group(integer, c.groupSeparator) : integer;
  if (!fraction.empty()) body += c.decimalSeparator + fraction;
  return Signed(d, p.prefix + body + p.suffix, c);
}

// "N0", "f2", "D": a letter and at most two digits.
bool IsStandard(std::string_view format, char& letter, int& precision) {
  // A text that fails here is tried as a custom pattern. A lone ASCII letter passes, so an unknown
  // one such as "K" is refused by Standard and not written as literal text.
  if (format.empty() || format.size() > 3) return false;
  char first = format[0];
  if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return false;
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char ch : format.substr(1)) {
      if (ch < '0' || ch > '9') return false;
      precision = precision * 10 + (ch - '0');
    }
  }
  letter = first;
  return true;
}

std::optional<std::string> FormatNumeric(const Decimal& d, std::string_view format, const NumberConventions& c) {
  if (format.empty()) return General(d, 0, c);
  char letter = 0;
  int precision = -1;
  if (IsStandard(format, letter, precision)) return Standard(d, letter, precision, c);
  return Custom(d, format, c);
}

std::optional<std::string> FormatFloating(double value, int significant, std::string_view format, const NumberConventions& c) {
  // These results ignore both the format and the conventions' negative sign.
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
  return FormatNumeric(FromFloating(value, significant), format, c);
}

}  // namespace

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format, const NumberConventions& c) {
  struct Visitor {
    std::string_view format;
    const NumberConventions& c;
    std::optional<std::string> operator()(bool v) const { return std::string(v ? "True" : "False"); }
    std::optional<std::string> operator()(std::int64_t v) const { return FormatNumeric(FromInteger(v), format, c); }
    std::optional<std::string> operator()(float v) const { return FormatFloating(v, kFloatDigits, format, c); }
    std::optional<std::string> operator()(double v) const { return FormatFloating(v, kDoubleDigits, format, c); }
    std::optional<std::string> operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{format, c}, arg.value());
}

}  // namespace game
