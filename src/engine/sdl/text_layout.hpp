#pragma once
// Lays out a rich text (runs from engine::ParseRichText) into placed glyphs: sizes from the size
// tags, words wrapped to the box, lines aligned, and (for a label that sizes itself) the font shrunk
// until the text fits its box. Measuring is left to the caller, so the layout runs (and is tested)
// without a font library.
#include <string_view>
#include <vector>

#include "engine/text.hpp"
#include "engine/ui/widgets.hpp"

namespace engine::sdl {

// Decodes UTF-8; a malformed byte reads as U+FFFD and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view text);

class GlyphMeasure {
 public:
  virtual ~GlyphMeasure() = default;
  virtual float Advance(char32_t code, int pixels, bool bold) = 0;
  // Distance from the top of a line to its baseline, and the whole line's height.
  virtual float Ascent(int pixels, bool bold) = 0;
  virtual float LineHeight(int pixels, bool bold) = 0;
  // The part of a glyph that is drawn, from its pen position on the baseline (x right, y down).
  // By default the whole advance from the ascent down to the line's foot.
  struct Ink {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  virtual Ink InkOf(char32_t code, int pixels, bool bold) {
    return {0, -Ascent(pixels, bold), Advance(code, pixels, bold), LineHeight(pixels, bold) - Ascent(pixels, bold)};
  }
};

struct PlacedGlyph {
  char32_t code = 0;
  float x = 0, baseline = 0;  // from the block's top-left, y growing downwards
  int pixels = 0;
  bool bold = false;
  bool hasColor = false;
  Color color;
  bool bounce = false, wave = false;
  int index = 0;  // position in the text, which sets the phase of the animated tags
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
  float height = 0;
  float caretX = 0, caretTop = 0, caretHeight = 0;  // just after the last character
  float width = 0;         // of the widest line
  bool brokeWord = false;  // a word wider than the box was cut
  bool brokeTie = false;   // a line broke where a number meets its unit or a sign its word
  // A paragraph ends in a short word left alone under a line of several, which it could not take
  // along: shown, but it reads badly.
  bool loneWord = false;
};

struct TextStyle {
  float basePixels = 48;       // the label's font size, in pixels
  float pixelsPerPoint = 1;    // for "<size=N>", which gives the size in the label's units
  float maxWidth = 0;          // the box; wrapping happens only when it is positive
  bool wrap = true;
  Label::Align align = Label::Align::Center;
};

// Size tags are kept within [1, kMaxPixels] so that no tag can ask for a huge glyph.
inline constexpr int kMaxPixels = 512;
// A label shows at most this many characters: the rest of a longer text is left out.
inline constexpr size_t kMaxCharacters = 4096;
int RunPixels(const TextRun& run, const TextStyle& style);

TextBlock LayoutText(const std::vector<TextRun>& runs, const TextStyle& style, GlyphMeasure& measure);

// True when the block keeps to a box of the style's width (unbounded when not positive) and
// `maxHeight` (the same), every word whole and every number with its unit.
bool Fits(const TextBlock& block, const TextStyle& style, float maxHeight);

// Best fit: the layout at the largest size from `style.basePixels` down to `minPixels` (size tags
// scale along) that fits the box. When even `minPixels` does not, the text is laid out at
// `minPixels`, words cut where one is wider than the box (and ties broken where a number and its
// unit are), lines past `maxHeight` left to overflow.
TextBlock FitText(const std::vector<TextRun>& runs, const TextStyle& style, float minPixels, float maxHeight,
                  GlyphMeasure& measure);

// How far below the top of a box `boxHeight` tall a laid-out block `blockHeight` tall starts, by the
// label's vertical alignment. A block taller than its box runs past the edge it is not aligned to
// (past both when centred).
float BlockTop(Label::VerticalAlign align, float boxHeight, float blockHeight);

// A label's text laid out in its box of `width` by `height` pixels at `pixelsPerUnit` pixels per
// label unit, fitted when the label sizes itself.
TextBlock LayoutLabel(const Label& label, const std::string& text, float width, float height, float pixelsPerUnit,
                      GlyphMeasure& measure);

}  // namespace engine::sdl
