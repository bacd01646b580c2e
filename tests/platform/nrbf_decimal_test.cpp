/*
 * Pins down how a decimal of a 96-bit number and up to 28 decimal places is parsed, printed, added
 * and compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/nrbf/decimal.hpp"

namespace {

using platform::nrbf::Decimal;

Decimal D(const char* text) {
  auto d = Decimal::Parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  // A text that fails to parse is reported above and becomes a default value, so the test goes on.
  return d.value_or(Decimal{});
}

TEST(NrbfDecimal, TextKeepsTheScale) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"0", "0"},          {"4.99", "4.99"},       {"3.00", "3.00"}, {"-0.5", "-0.5"}, {"+7", "7"},
               {"-0.00", "0.00"},   {".5", "0.5"},          {"5.", "5"},
               {"79228162514264337593543950335", "79228162514264337593543950335"},
               {"0.0000000000000000000000000001", "0.0000000000000000000000000001"}};
  for (const auto& c : cases) EXPECT_EQ(D(c.in).ToString(), c.out) << c.in;
}

TEST(NrbfDecimal, RefusesTextsOutsideTheFormat) {
  // The last two are well formed but do not fit: one past the largest 96-bit number, and a digit
  // in the 29th place.
  for (const char* bad : {"", "-", ".", "1e5", "1,5", "1.2.3", " 1", "0x10", "79228162514264337593543950336",
                          "0.00000000000000000000000000001"})
    EXPECT_FALSE(Decimal::Parse(bad).has_value()) << bad;
}

TEST(NrbfDecimal, SumTakesTheLargerScale) {
  EXPECT_EQ((D("1.50") + D("1.50")).ToString(), "3.00");
  EXPECT_EQ((D("4.99") + D("0.01")).ToString(), "5.00");
  EXPECT_EQ((D("4.99") + D("-5")).ToString(), "-0.01");
  EXPECT_EQ((D("0") + D("2.5")).ToString(), "2.5");
  // Too many digits for 96 bits: the finer operand is rounded, half to even.
  EXPECT_EQ((D("79228162514264337593543950335") + D("0.4")).ToString(), "79228162514264337593543950335");
  // The exact sum ends in 33.55. Rounded to one place it ends in 33.6, whose digits are one past
  // the 96-bit maximum, so no places remain: 34.
  EXPECT_EQ((D("7922816251426433759354395033.5") + D("0.05")).ToString(), "7922816251426433759354395034");
  // The maximum is odd, so the tie rounds up, out of range; 0.4 above rounds down.
  EXPECT_THROW(D("79228162514264337593543950335") + D("0.5"), std::overflow_error);
  EXPECT_THROW(D("79228162514264337593543950335") + D("1"), std::overflow_error);
}

TEST(NrbfDecimal, ComparesByValue) {
  EXPECT_EQ(D("3.00"), D("3"));
  EXPECT_FALSE(D("3.00").IdenticalTo(D("3")));
  EXPECT_LT(D("-1"), D("0.5"));
  // At a common scale this pair would need 57 digits, far beyond 96 bits.
  EXPECT_LT(D("0.0000000000000000000000000001"), D("79228162514264337593543950335"));
  EXPECT_GT(D("79228162514264337593543950335"), D("7922816251426433759354395033.5"));
  EXPECT_EQ(D("0.00"), D("-0"));
  EXPECT_DOUBLE_EQ(D("4.99").ToDouble(), 4.99);
}

}  // namespace
