/*
 * Checks how NumberHelper shortens amounts for display: rounded digits below a thousand, digits
 * grouped by a space below a million, and from there a scaled number with a translated name. The
 * fixture supplies the name keys and an installed translation table, which Format passes along
 * with each value. FormatNumber returns digits and name separately, and ReturnFormattedNumber
 * joins them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/number_conventions.hpp"
#include "data/number_helper.hpp"

namespace game {
namespace {

class NumberHelperTest : public testing::Test {
 protected:
  // The current conventions are shared between tests and one test replaces them, so they are set
  // to English here and again in TearDown; otherwise results would depend on the test order.
  void SetUp() override {
    table_["en"] = {{"n.million", "M"}, {"n.billion", "B"}, {"n.trillion", "T"}, {"n.blank", ""}};
    translations_.Install(&table_);
    NumberConventions::SetCurrent(NumberConventions::English());
  }
  void TearDown() override { NumberConventions::SetCurrent(NumberConventions::English()); }
  FormattedNumber Format(double x) { return NumberHelper::FormatNumber(x, &names_, &translations_); }

  TranslationTable table_;
  GameTranslations translations_;
  std::vector<std::string> names_ = {"n.million", "n.billion", "n.trillion"};
};

TEST_F(NumberHelperTest, EachRangeAndBoundary) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    const char* digits;
    const char* name;
  };
  // The range is chosen before rounding: 999.6 stays in the lowest one and gives "1,000" with a
  // comma, while 1000 gives "1 000" with a space. Likewise 999999999 is still counted in millions
  // and rounds to 1000. The sign is dropped. An infinity is shown as the largest double, about
  // 1.7977e308, which divided by 1e306 gives 179.77.
  const Case cases[] = {
      {0, "0", ""},
      {-250, "250", ""},
      {999.4, "999", ""},
      {999.6, "1,000", ""},
      {2.5, "3", ""},
      {1000, "1 000", ""},
      {1234.5, "1 235", ""},
      {999999.4, "999 999", ""},
      {999999.6, "1 000 000", ""},
      {1000000, "1", "M"},
      {-1500000, "1.5", "M"},
      {1234567, "1.23", "M"},
      {1125000, "1.13", "M"},
      {999999999, "1000", "M"},
      {2000000000, "2", "B"},
      {1e12, "1", "T"},
      {1e15, "1", "T"},
      {std::nan(""), "0", ""},
      {inf, "179.77", "T"},
      {-inf, "179.77", "T"},
  };
  for (auto& c : cases) {
    auto f = Format(c.value);
    EXPECT_EQ(f.number, c.digits) << c.value;
    EXPECT_EQ(f.largeName, c.name) << c.value;
  }
}

// Without names the number is still scaled, so 2.5e9 gives 2.5 with an empty name.
TEST_F(NumberHelperTest, WithoutNamesOnlyDigits) {
  EXPECT_EQ(NumberHelper::FormatNumber(5e6, nullptr, &translations_).largeName, "");
  std::vector<std::string> none;
  auto f = NumberHelper::FormatNumber(2.5e9, &none, &translations_);
  EXPECT_EQ(f.number, "2.5");
  EXPECT_EQ(f.largeName, "");
}

// Only the range from a thousand to a million has a fixed separator, the space; the others take
// theirs from the current conventions.
TEST_F(NumberHelperTest, FollowsTheDeviceConventionsExceptInTheThousands) {
  NumberConventions::SetCurrent({".", ",", "-"});
  EXPECT_EQ(Format(999.6).number, "1.000");
  EXPECT_EQ(Format(1000).number, "1 000");
  EXPECT_EQ(Format(1500000).number, "1,5");
}

// Without a name there is neither a tag nor a trailing space. A key whose translation is empty
// counts as no name, so the last case gives just "3".
TEST_F(NumberHelperTest, ReturnFormattedNumberAddsTheStyledName) {
  auto text = [](const FormattedNumber& f, int size, bool style) { return NumberHelper::ReturnFormattedNumber(f, size, style); };
  EXPECT_EQ(text(Format(12345), 70, true), "12 345");
  EXPECT_EQ(text(Format(1.5e6), 70, true), "1.5 <size=70%>M</size>");
  EXPECT_EQ(text(Format(1.5e6), 70, false), "1.5 M");
  std::vector<std::string> blank = {"n.blank"};
  EXPECT_EQ(text(NumberHelper::FormatNumber(3e6, &blank, &translations_), 100, true), "3");
}

// Trailing zeros are dropped, so 2 stays "2", while a third of an hour count is cut to two
// decimals.
TEST_F(NumberHelperTest, SmallFormats) {
  EXPECT_EQ(NumberHelper::FormatMultiplier(1.5f), "x1.5");
  EXPECT_EQ(NumberHelper::FormatMultiplier(2), "x2");
  EXPECT_EQ(NumberHelper::FormatHours(2.5), "2.5");
  EXPECT_EQ(NumberHelper::FormatHours(2), "2");
  EXPECT_EQ(NumberHelper::FormatHours(1.0 / 3), "0.33");
}

}  // namespace
}  // namespace game
