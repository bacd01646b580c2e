// Fill shapes, UTF-8 decoding, rich-text layout and frame pacing: the parts of drawing that need no
// window.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/fill_geometry.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/text_layout.hpp"
#include "sdl/fixed_measure.hpp"

namespace engine::sdl {
namespace {

float Area(const std::vector<UnitPoint>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    a += std::abs((t[i + 1].u - t[i].u) * (t[i + 2].v - t[i].v) - (t[i + 2].u - t[i].u) * (t[i + 1].v - t[i].v)) / 2;
  return a;
}

struct Bounds {
  float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
};
Bounds Extent(const std::vector<UnitPoint>& t) {
  Bounds b;
  for (auto p : t) b = {std::min(b.u0, p.u), std::min(b.v0, p.v), std::max(b.u1, p.u), std::max(b.v1, p.v)};
  return b;
}

TEST(FillTriangles, CoverTheShownPartFromTheOrigin) {
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    float amount, area;
    Bounds extent;
  };
  const Case cases[] = {
      {M::Horizontal, 0, 0.3f, 0.3f, {0, 0, 0.3f, 1}},
      {M::Horizontal, 1, 0.3f, 0.3f, {0.7f, 0, 1, 1}},
      {M::Vertical, 0, 0.6f, 0.6f, {0, 0, 1, 0.6f}},
      {M::Vertical, 1, 0.6f, 0.6f, {0, 0.4f, 1, 1}},
      // A quarter turn clockwise from the bottom covers the lower-left quarter.
      {M::Radial360, 0, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},
      // From the top, the upper-right quarter.
      {M::Radial360, 2, 0.25f, 0.25f, {0.5f, 0.5f, 1, 1}},
      {M::Radial360, 0, 0.625f, 0.625f, {0, 0, 1, 1}},
      {M::Radial360, 3, 1, 1, {0, 0, 1, 1}},
      {M::Horizontal, 0, 7, 1, {0, 0, 1, 1}},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
    const auto t = FillTriangles(c.method, c.origin, c.amount);
    EXPECT_NEAR(Area(t), c.area, 1e-4);
    const Bounds b = Extent(t);
    EXPECT_NEAR(b.u0, c.extent.u0, 1e-4);
    EXPECT_NEAR(b.v0, c.extent.v0, 1e-4);
    EXPECT_NEAR(b.u1, c.extent.u1, 1e-4);
    EXPECT_NEAR(b.v1, c.extent.v1, 1e-4);
  }
}

TEST(FillTriangles, NothingShowsAtZeroOrNaN) {
  EXPECT_TRUE(FillTriangles(Image::FillMethod::Radial360, 0, 0).empty());
  EXPECT_TRUE(FillTriangles(Image::FillMethod::Horizontal, 0, std::nanf("")).empty());
  EXPECT_TRUE(FillTriangles(Image::FillMethod::Vertical, 0, -1).empty());
}

TEST(DecodeUtf8, ReadsEveryLanguageAndReplacesMalformedBytes) {
  struct Case {
    const char* text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Ab", U"Ab"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", U"При"},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"€😀"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"a\xE2\x82", U"a\uFFFD\uFFFD"},         // cut short at the end
      {"\xFF" "b", U"\uFFFDb"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

struct Laid {
  std::string lines;  // the glyphs line by line, '|' between lines
  TextBlock block;
};

Laid Lay(std::string_view rich, float maxWidth, Label::Align align = Label::Align::Left, bool wrap = true) {
  FixedMeasure m;
  TextStyle style;
  style.basePixels = 20;
  style.pixelsPerPoint = 2;
  style.maxWidth = maxWidth;
  style.wrap = wrap;
  style.align = align;
  Laid out{"", LayoutText(ParseRichText(rich), style, m)};
  float baseline = -1;
  for (const auto& g : out.block.glyphs) {
    if (baseline >= 0 && g.baseline != baseline) out.lines += '|';
    baseline = g.baseline;
    out.lines += char(g.code);
  }
  return out;
}

TEST(LayoutText, WrapsAtSpacesAndBreaksLongWords) {
  // 20 px glyphs are 10 px wide: a 55 px box holds five.
  struct Case {
    const char* text;
    bool wrap;
    const char* lines;
  };
  const Case cases[] = {
      {"ab cd efg", true, "abcd|efg"},    // "ab cd" fits in five
      {"abcdefghij", true, "abcde|fghij"}, // a word wider than the box is cut
      {"ab\ncd", true, "ab|cd"},
      {"ab cd ef", false, "abcdef"},
      {"ab    cd", true, "ab|cd"},         // spaces at the wrap point are swallowed
      {"ab 1 234", true, "ab|1234"},       // a number's group separator is no wrap point
  };
  for (const Case& c : cases) EXPECT_EQ(Lay(c.text, 55, Label::Align::Left, c.wrap).lines, c.lines) << c.text;
}

// A number keeps its unit, a sign its word, and a last line is no short word left alone (the lines
// are evened out, or the word before it comes along); where the box leaves no other way, the block
// says so.
TEST(LayoutText, KeepsNumbersWithTheirUnitsAndSignsWithTheirWordsAndLeavesNoWordAlone) {
  // 20 px glyphs are 10 px wide: a 55 px box holds five.
  struct Case {
    const char* text;
    const char* lines;
    bool lone, brokeTie;
  };
  const Case cases[] = {
      {"abc d !", "abc|d!", false, false},     // a French sign keeps its word
      {"ab cd :", "ab|cd:", false, false},
      {"ab 4 h", "ab|4h", false, false},       // a number keeps its unit
      {"ab cd e", "ab|cde", false, false},     // a lone short word takes the one before it along
      {"ab cd ef\ng", "ab|cdef|g", false, false},  // paragraph by paragraph
      {"a bcd ef", "abcd|ef", true, false},    // it cannot: "bcd ef" is too wide
      {"ab cde", "ab|cde", false, false},      // a last word as long as the line above is no lone word
      {"12 abcd", "12|abcd", false, true},     // no place but the tie: it breaks there, and does not fit
  };
  for (const Case& c : cases) {
    const Laid laid = Lay(c.text, 55);
    EXPECT_EQ(laid.lines, c.lines) << c.text;
    EXPECT_EQ(laid.block.loneWord, c.lone) << c.text;
    EXPECT_EQ(laid.block.brokeTie, c.brokeTie) << c.text;
    EXPECT_FALSE(laid.block.brokeWord) << c.text;
  }
  // Taking one word down would leave "pieces" alone in the middle: the lines are evened out instead.
  EXPECT_EQ(Lay("Deux fois plus de pieces pendant 4 h", 175).lines, "Deuxfoisplus|depieces|pendant4h");
}

TEST(LayoutText, SizeTagsScaleGlyphsAndStayBounded) {
  const auto glyphs = Lay("a<size=50%>b</size>c<size=30>d<size=900>e", 0).block.glyphs;
  ASSERT_EQ(glyphs.size(), 5u);
  EXPECT_EQ(glyphs[0].pixels, 20);
  EXPECT_EQ(glyphs[1].pixels, 10);
  EXPECT_EQ(glyphs[2].pixels, 20);
  EXPECT_EQ(glyphs[3].pixels, 60);  // points times pixels per point
  EXPECT_EQ(glyphs[4].pixels, kMaxPixels);
  // One line: the baseline follows the tallest glyph.
  EXPECT_FLOAT_EQ(glyphs[0].baseline, kMaxPixels * 0.8f);
}

TEST(LayoutText, AlignsEachLineInTheBox) {
  EXPECT_FLOAT_EQ(Lay("ab", 100, Label::Align::Left).block.glyphs[0].x, 0);
  EXPECT_FLOAT_EQ(Lay("ab", 100, Label::Align::Center).block.glyphs[0].x, 40);
  EXPECT_FLOAT_EQ(Lay("ab", 100, Label::Align::Right).block.glyphs[0].x, 80);
  const Laid two = Lay("abcd\nab", 100, Label::Align::Center);
  EXPECT_FLOAT_EQ(two.block.glyphs[0].x, 30);
  EXPECT_FLOAT_EQ(two.block.glyphs[4].x, 40);
  EXPECT_FLOAT_EQ(two.block.height, 40);
}

TEST(LayoutText, KeepsAnimationTagsAndColoursPerGlyph) {
  const auto glyphs = Lay("<bounce>ab</bounce><color=#FF0000>c</color><wave>d", 0).block.glyphs;
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_TRUE(glyphs[0].bounce && glyphs[1].bounce && !glyphs[2].bounce);
  EXPECT_TRUE(glyphs[2].hasColor);
  EXPECT_EQ(glyphs[2].color, Color::FromBytes(255, 0, 0));
  EXPECT_TRUE(glyphs[3].wave);
}

TEST(LayoutText, LeavesOutWhatIsPastTheCharacterBound) {
  EXPECT_EQ(Lay(std::string(kMaxCharacters + 500, 'a'), 0).block.glyphs.size(), kMaxCharacters);
}

TEST(LayoutText, CaretFollowsTheLastCharacter) {
  EXPECT_FLOAT_EQ(Lay("ab ", 0).block.caretX, 30);
  const TextBlock empty = Lay("", 0).block;
  EXPECT_FLOAT_EQ(empty.caretX, 0);
  EXPECT_FLOAT_EQ(empty.caretHeight, 20);
}

// A label whose tags are shown as written lays them out as characters, unstyled.
TEST(LayoutLabel, ShowsTagsAsWrittenWhenItsTextIsNotRich) {
  FixedMeasure m;
  Label label;
  label.autoSize = false;
  const std::string typed = "<b>a</b><color=#FF0000>";
  const TextBlock rich = LayoutLabel(label, typed, 0, 0, 1, m);
  ASSERT_EQ(rich.glyphs.size(), 1u);
  EXPECT_TRUE(rich.glyphs[0].bold);
  label.richText = false;
  const TextBlock plain = LayoutLabel(label, typed, 0, 0, 1, m);
  std::u32string shown;
  for (const PlacedGlyph& g : plain.glyphs) {
    shown += g.code;
    EXPECT_FALSE(g.bold || g.hasColor);
  }
  EXPECT_EQ(shown, DecodeUtf8(typed));
  EXPECT_EQ(label.GetParsedText(), "");
  label.SetText(typed);
  EXPECT_EQ(label.GetParsedText(), typed);
}

TEST(FitText, ShrinksToTheLargestSizeThatFitsAndCutsWordsOnlyAtTheFloor) {
  // 20 px glyphs are 10 px wide and 20 px tall; the box is 55 by 40.
  struct Case {
    const char* text;
    float minPixels;
    int pixels;  // of the first glyph
    bool brokeWord, fits;
  };
  const Case cases[] = {
      {"abcde", 10, 20, false, true},        // fits as it is
      {"abcdefghij", 10, 11, false, true},   // one word: shrinks until it fits the width
      {"abcdefghij", 14, 14, true, false},   // the floor still too big: the word is cut, reported
      {"ab cd ef gh ij", 10, 13, false, true},  // wraps to lines that fit the height
      {"a\nb\nc", 10, 13, false, true},     // too many lines: shrinks to fit the height
      {"a<size=20>b</size>cdefghij", 10, 10, false, true},  // size tags shrink along
  };
  FixedMeasure m;
  for (const Case& c : cases) {
    TextStyle style;
    style.basePixels = 20;
    style.pixelsPerPoint = 2;
    style.maxWidth = 55;
    const TextBlock block = FitText(ParseRichText(c.text), style, c.minPixels, 40, m);
    ASSERT_FALSE(block.glyphs.empty()) << c.text;
    EXPECT_EQ(block.glyphs[0].pixels, c.pixels) << c.text;
    EXPECT_EQ(block.brokeWord, c.brokeWord) << c.text;
    EXPECT_EQ(Fits(block, style, 40), c.fits) << c.text;
  }
}

TEST(FramePacer, PacesToTheGameTargetOrTheDisplay) {
  EXPECT_DOUBLE_EQ(FramePacer::IntervalFor(60, 144), 1.0 / 60);
  EXPECT_DOUBLE_EQ(FramePacer::IntervalFor(-1, 144), 1.0 / 144);
  EXPECT_DOUBLE_EQ(FramePacer::IntervalFor(-1, 0), 1.0 / 60);

  FramePacer p;
  EXPECT_NEAR(p.SleepBeforeNext(0, 0.1), 0.1, 1e-9);
  EXPECT_NEAR(p.SleepBeforeNext(0.15, 0.1), 0.05, 1e-9);  // keeps the schedule: next at 0.2
  // Far behind: no rush of frames to catch up, the schedule starts again.
  EXPECT_NEAR(p.SleepBeforeNext(5, 0.1), 0, 1e-9);
  EXPECT_NEAR(p.SleepBeforeNext(5.02, 0.1), 0.08, 1e-9);
}

}  // namespace
}  // namespace engine::sdl
