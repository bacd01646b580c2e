/*
 * Checks how CompositeFormat fills the numbered placeholders of a text, in the syntax known from
 * .NET format strings. The tables run through one test body with English separators, and each row
 * expects either an exact text or a failure. The remaining tests cover other separators, their
 * choice by locale name and the limit on the result's length.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/composite_format.hpp"

namespace game {
namespace {

struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  std::optional<std::string> expected;  // nullopt: the format must fail
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }

class CompositeFormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatTable, FormatsWithEnglishConventions) {
  const FormatCase& c = GetParam();
  // Both sides are optionals, so a failure and an empty result stay apart: {0:#} with 0 succeeds
  // with an empty text.
  EXPECT_EQ(CompositeFormat::Format(c.format, c.args, NumberConventions::English()), c.expected);
}

const std::nullopt_t kFails = std::nullopt;

// Doubled braces stand for one literal brace. A positive width pads on the left, a negative one on
// the right: 42 in width 5 gets three spaces before it, ab in width -4 two after it.
INSTANTIATE_TEST_SUITE_P(
    ArgumentsAndBraces, CompositeFormatTable,
    testing::Values(FormatCase{"plain", {}, "plain"}, FormatCase{"{0}", {5}, "5"},
                    FormatCase{"{0} {1}", {"Lvl", 3}, "Lvl 3"}, FormatCase{"{1}{0}", {"a", "b"}, "ba"},
                    FormatCase{"{{0}} a}}b", {}, "{0} a}b"}, FormatCase{"{0,5}|{1,-4}|", {42, "ab"}, "   42|ab  |"},
                    FormatCase{"{0 , 3}", {7}, "  7"}, FormatCase{"{0}", {true}, "True"},
                    FormatCase{"{0:N0}", {"text"}, "text"}, FormatCase{"{0}", {std::int64_t{-9000000000}}, "-9000000000"}));

// Halves round away from zero, 2.5 to 3 and -2.5 to -3, and rounding follows the decimal digits:
// 1.005 gives 1.01 although the stored double lies just below it. Without a format, a float shows
// seven significant digits and a double few enough that 0.1 + 0.2 reads 0.3.
INSTANTIATE_TEST_SUITE_P(
    NumericFormats, CompositeFormatTable,
    testing::Values(
        FormatCase{"{0:N0}", {1234567.5}, "1,234,568"}, FormatCase{"{0:N0}", {999.6}, "1,000"},
        FormatCase{"{0:N0}", {2.5}, "3"}, FormatCase{"{0:N0}", {-2.5}, "-3"}, FormatCase{"{0:N}", {1234.5}, "1,234.50"},
        FormatCase{"{0:N2}", {1.005}, "1.01"}, FormatCase{"{0:N0}", {12}, "12"},
        FormatCase{"{0:f0}", {2.5}, "3"}, FormatCase{"{0:F1}", {0.25f}, "0.3"},
        FormatCase{"{0:D3}", {7}, "007"}, FormatCase{"{0:D3}", {7.0}, kFails},
        FormatCase{"{0:0.##}", {1.125}, "1.13"}, FormatCase{"{0:0.##}", {2.0}, "2"}, FormatCase{"{0:0.##}", {1.5f}, "1.5"},
        FormatCase{"{0:0.##}", {0.333333}, "0.33"}, FormatCase{"{0:0.##}", {0.999}, "1"},
        FormatCase{"{0:0}", {1000.0}, "1000"}, FormatCase{"{0:0}", {-0.4}, "0"}, FormatCase{"{0:00}", {5}, "05"},
        FormatCase{"{0:0,0}", {123456.7}, "123,457"}, FormatCase{"{0:#,##0.00}", {1234.5}, "1,234.50"},
        FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:#}", {0}, ""}, FormatCase{"{0:'x'0}", {4}, "x4"},
        FormatCase{"x{0}", {1.5f}, "x1.5"}, FormatCase{"{0}", {0.3f}, "0.3"}, FormatCase{"{0}", {0.1 + 0.2}, "0.3"},
        FormatCase{"{0}", {1e15}, "1E+15"}, FormatCase{"{0}", {123456789.0f}, "1.234568E+08"},
        FormatCase{"{0}", {0.0001}, "0.0001"}, FormatCase{"{0:0.##}", {1e300}, std::string("1") + std::string(300, '0')},
        FormatCase{"{0:Q}", {1}, kFails}));

// An index past the arguments, an index too large for 32 bits and a width of 100000 must fail just
// like an unclosed brace or quote.
INSTANTIATE_TEST_SUITE_P(
    MalformedTexts, CompositeFormatTable,
    testing::Values(FormatCase{"{", {}, kFails}, FormatCase{"}", {}, kFails}, FormatCase{"a {0", {1}, kFails},
                    FormatCase{"{1}", {1}, kFails}, FormatCase{"{0}", {}, kFails}, FormatCase{"{a}", {1}, kFails},
                    FormatCase{"{-1}", {1}, kFails}, FormatCase{"{0,}", {1}, kFails}, FormatCase{"{0:N0", {1}, kFails},
                    FormatCase{"{0:{}", {1}, kFails}, FormatCase{"{0,100000}", {1}, kFails},
                    FormatCase{"{99999999999}", {1}, kFails}, FormatCase{"{0:'open}", {1}, kFails}));

TEST(CompositeFormat, FollowsTheDeviceConventions) {
  // The fields are the group separator, the decimal separator and the minus sign. The dot in 0.##
  // belongs to the pattern's syntax and comes out as the comma.
  NumberConventions german{".", ",", "-"};
  EXPECT_EQ(CompositeFormat::Format("{0:N0}", {1234567}, german), "1.234.567");
  EXPECT_EQ(CompositeFormat::Format("{0:0.##}", {1.5}, german), "1,5");
  EXPECT_EQ(CompositeFormat::Format("{0}", {2.25}, german), "2,25");
}

// The game's seven languages by their language, some territories by their own usage, and English
// for the C library's own locales, an empty name and languages not known here.
TEST(CompositeFormat, ConventionsOfALocaleName) {
  // One number shows both separators at once. The territory can override the language: de_DE
  // groups with a dot, de_AT with a no-break space. Letter case makes no difference, while _DE
  // names no language and gets English.
  const struct {
    const char* locale;
    const char* expected;  // 1234.5 in "N1"
  } cases[] = {
      {"en_US.UTF-8", "1,234.5"},      {"en_GB", "1,234.5"},          {"de_DE.UTF-8", "1.234,5"},
      {"fr-FR", "1\u00A0234,5"},       {"fr_CA.UTF-8", "1\u00A0234,5"}, {"it_IT", "1.234,5"},
      {"pt_PT.UTF-8", "1\u00A0234,5"}, {"ru_RU.UTF-8", "1\u00A0234,5"}, {"es_ES.UTF-8@euro", "1.234,5"},
      {"pt_BR.UTF-8", "1.234,5"},      {"de_CH.UTF-8", "1\u2019234.5"}, {"de_AT", "1\u00A0234,5"},
      {"es_MX.UTF-8", "1,234.5"},      {"DE_de", "1.234,5"},          {"nl_NL.UTF-8", "1.234,5"},
      {"C", "1,234.5"},                {"C.UTF-8", "1,234.5"},        {"POSIX", "1,234.5"},
      {"", "1,234.5"},                 {"xx_YY", "1,234.5"},          {"_DE", "1,234.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompositeFormat::Format("{0:N1}", {1234.5}, NumberConventions::ForLocale(c.locale)), c.expected)
        << c.locale;
}

TEST(CompositeFormat, BoundsTheResult) {
  // With a limit of 100 the argument has 51 bytes: one fits, two make 102. The bound thus applies
  // to the whole result.
  std::vector<FormatArg> args = {std::string(CompositeFormat::kMaxResultBytes / 2 + 1, 'x')};
  EXPECT_FALSE(CompositeFormat::Format("{0}{0}", args));
}

}  // namespace
}  // namespace game
