#include "engine/sdl/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::sdl {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Counts the continuation bytes the lead byte announces: 0xE2 shifted right by 4 is 0xE, so 2
    // follow. A stray continuation byte gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text is malformed, and this check keeps the loop below
    // inside the string.
    bool ok = extra >= 0 && i + size_t(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + size_t(k)]);
      ok = (c & 0xC0) == 0x80;
      code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are malformed too.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Testing ok first also keeps a negative extra from indexing kMinimum. The bytes C0 80 decode
    // to 0, below the minimum of 0x80 for two bytes, so they are refused.
    if (ok && (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(code);
    i += size_t(extra) + 1;
  }
  return out;
}

// An absolute size is in label units and goes through pixelsPerPoint; otherwise the run scales the
// base, so 48 pixels at a scale of 0.5 give 24. Clamping before rounding keeps a huge value from
// overflowing the integer, and a size that is not finite becomes 1.
int RunPixels(const TextRun& run, const TextStyle& style) {
  const float px = run.absoluteSize > 0 ? run.absoluteSize * style.pixelsPerPoint : style.basePixels * run.sizeScale;
  if (!std::isfinite(px)) return 1;
  return std::clamp(int(std::lround(std::clamp(px, 1.f, float(kMaxPixels)))), 1, kMaxPixels);
}

namespace {

// One character with its measured advance. The run pointer refers to the caller's vector, which
// must stay unchanged while LayoutText works.
struct Char {
  char32_t code;
  int pixels;
  const TextRun* run;
  int index;
  float advance;
};

struct Line {
  size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces excluded from the width
  float width = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Signs that keep the word before them (French sets them off with a space: "Prêt !").
bool KeepsWordBefore(char32_t c) {
  return c == U'!' || c == U'?' || c == U':' || c == U';' || c == U'%' || c == U'\u00BB';
}

// What a space is to wrapping: a place to wrap, or a tie that a line breaks at only when nothing
// else on it would do. A number keeps what follows it (its unit, its next group of digits: "2 160",
// "4 h"), a sign that keeps its word keeps it ("chance !"), and so does an opening quote.
enum class Gap { Wrap, Tie };

Gap GapAt(const std::vector<Char>& chars, size_t i) {
  size_t before = i, after = i;
  while (before > 0 && IsSpace(chars[before - 1].code)) --before;
  while (after < chars.size() && IsSpace(chars[after].code)) ++after;
  if (before == 0 || after == chars.size()) return Gap::Wrap;
  const char32_t prev = chars[before - 1].code, next = chars[after].code;
  if (prev == U'\n' || next == U'\n') return Gap::Wrap;
  if (IsDigit(prev) || prev == U'\u00AB' || KeepsWordBefore(next)) return Gap::Tie;
  return Gap::Wrap;
}

float WidthOf(const std::vector<Char>& chars, size_t begin, size_t end) {
  while (end > begin && IsSpace(chars[end - 1].code)) --end;
  float width = 0;
  for (size_t k = begin; k < end; ++k) width += chars[k].advance;
  return width;
}

// The last place to wrap between two words of [begin, end); SIZE_MAX when none.
size_t LastWrapIn(const std::vector<Char>& chars, size_t begin, size_t end) {
  while (end > begin && IsSpace(chars[end - 1].code)) --end;
  for (size_t k = end; k-- > begin + 1;)
    if (IsSpace(chars[k].code) && !IsSpace(chars[k - 1].code) && GapAt(chars, k) == Gap::Wrap) return k;
  return SIZE_MAX;
}

size_t SkipSpaces(const std::vector<Char>& chars, size_t i) {
  while (i < chars.size() && IsSpace(chars[i].code)) ++i;
  return i;
}

struct Paragraph {
  std::vector<Line> lines;
  bool brokeWord = false, brokeTie = false;
};

// Greedy breaking of the characters [begin, end), which hold no line break, into lines no wider than
// `width` (one line when it is not positive): after the last place to wrap that still fits, else at
// a tie, else inside a word that is wider than the line on its own.
Paragraph BreakParagraph(const std::vector<Char>& chars, size_t begin, size_t end, float width) {
  Paragraph p;
  for (;;) {
    float pen = 0;
    size_t lastWrap = SIZE_MAX, lastTie = SIZE_MAX, lineEnd = end, next = end;
    for (size_t i = begin; i < end; ++i) {
      const Char& c = chars[i];
      if (IsSpace(c.code)) {
        if (i > begin && !IsSpace(chars[i - 1].code)) (GapAt(chars, i) == Gap::Wrap ? lastWrap : lastTie) = i;
      } else if (width > 0 && pen + c.advance > width && i > begin) {
        const size_t at = lastWrap != SIZE_MAX ? lastWrap : lastTie;
        if (at != SIZE_MAX) {
          p.brokeTie = p.brokeTie || lastWrap == SIZE_MAX;
          lineEnd = at;
          next = SkipSpaces(chars, at);  // spaces at a wrap point are swallowed
        } else {
          lineEnd = next = i;
          p.brokeWord = true;
        }
        break;
      }
      pen += c.advance;
    }
    p.lines.push_back({begin, lineEnd, 0});
    if (lineEnd == end) return p;
    begin = next;
  }
}

// A short word or sign (less than half the line above) left alone on the last line under a line
// of several.
bool EndsAlone(const std::vector<Char>& chars, const std::vector<Line>& lines) {
  if (lines.size() < 2) return false;
  const Line& last = lines.back();
  const Line& above = lines[lines.size() - 2];
  return last.begin < last.end && LastWrapIn(chars, last.begin, last.end) == SIZE_MAX &&
         LastWrapIn(chars, above.begin, above.end) != SIZE_MAX &&
         WidthOf(chars, last.begin, last.end) * 2 < WidthOf(chars, above.begin, above.end);
}

// A paragraph that ends in a lone word, broken again: as narrow as it goes in as many lines (which
// evens its lines out), or else with the word before the lone one taken down to it when the two
// fit. Left as it was when neither helps.
Paragraph EvenOut(const std::vector<Char>& chars, size_t begin, size_t end, float width, Paragraph greedy) {
  float low = 0, high = width;
  std::optional<Paragraph> narrowest;
  for (int step = 0; step < 12; ++step) {
    const float mid = (low + high) / 2;
    Paragraph p = BreakParagraph(chars, begin, end, mid);
    if (p.lines.size() == greedy.lines.size() && !p.brokeWord && !p.brokeTie) {
      high = mid;
      narrowest = std::move(p);
    } else {
      low = mid;
    }
  }
  if (narrowest && !EndsAlone(chars, narrowest->lines)) return *narrowest;
  Line& last = greedy.lines.back();
  Line& above = greedy.lines[greedy.lines.size() - 2];
  const size_t at = LastWrapIn(chars, above.begin, above.end);
  const size_t moved = SkipSpaces(chars, at);
  if (WidthOf(chars, moved, last.end) <= width) {
    above.end = at;
    last.begin = moved;
  }
  return greedy;
}

}  // namespace

TextBlock LayoutText(const std::vector<TextRun>& runs, const TextStyle& style, GlyphMeasure& measure) {
  std::vector<Char> chars;
  int index = 0;
  for (const TextRun& run : runs) {
    const int px = RunPixels(run, style);
    for (char32_t c : DecodeUtf8(run.text)) {
      if (chars.size() >= kMaxCharacters) break;
      if (c == U'\r') continue;
      const float adv = (c == U'\n') ? 0 : measure.Advance(IsSpace(c) ? U' ' : c, px, run.bold);
      chars.push_back({c, px, &run, index++, adv});
    }
  }

  // Break each paragraph (the text between line breaks) into lines on its own.
  std::vector<Line> lines;
  bool brokeWord = false, brokeTie = false, loneWord = false;
  const bool wrapping = style.wrap && style.maxWidth > 0;
  for (size_t begin = 0; begin <= chars.size();) {
    size_t end = begin;
    while (end < chars.size() && chars[end].code != U'\n') ++end;
    Paragraph p = BreakParagraph(chars, begin, end, wrapping ? style.maxWidth : 0);
    if (wrapping && EndsAlone(chars, p.lines)) p = EvenOut(chars, begin, end, style.maxWidth, std::move(p));
    brokeWord = brokeWord || p.brokeWord;
    brokeTie = brokeTie || p.brokeTie;
    loneWord = loneWord || (wrapping && EndsAlone(chars, p.lines));
    lines.insert(lines.end(), p.lines.begin(), p.lines.end());
    begin = end + 1;
  }
  for (Line& line : lines) line.width = WidthOf(chars, line.begin, line.end);

  TextBlock block;
  block.brokeWord = brokeWord;
  block.brokeTie = brokeTie;
  block.loneWord = loneWord;
  const int basePx = std::clamp(int(std::lround(std::clamp(style.basePixels, 1.f, float(kMaxPixels)))), 1, kMaxPixels);
  float top = 0;
  for (const Line& line : lines) {
    float ascent = 0, height = 0;
    for (size_t k = line.begin; k < line.end; ++k) {
      ascent = std::max(ascent, measure.Ascent(chars[k].pixels, chars[k].run->bold));
      height = std::max(height, measure.LineHeight(chars[k].pixels, chars[k].run->bold));
    }
    if (line.begin == line.end) {
      ascent = measure.Ascent(basePx, false);
      height = measure.LineHeight(basePx, false);
    }
    block.width = std::max(block.width, line.width);
    float x = 0;
    if (style.maxWidth > 0) {
      const float room = style.maxWidth - line.width;
      if (style.align == Label::Align::Center) x = room / 2;
      else if (style.align == Label::Align::Right) x = room;
    } else if (style.align == Label::Align::Center) {
      x = -line.width / 2;
    } else if (style.align == Label::Align::Right) {
      x = -line.width;
    }
    const float baseline = top + ascent;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Char& c = chars[k];
      if (!IsSpace(c.code)) {
        const TextRun& r = *c.run;
        block.glyphs.push_back({c.code, x, baseline, c.pixels, r.bold, r.hasColor, r.color, r.bounce, r.wave, c.index});
      }
      x += c.advance;
    }
    block.caretX = x;
    block.caretTop = top;
    block.caretHeight = height;
    top += height;
  }
  block.height = top;
  return block;
}

bool Fits(const TextBlock& block, const TextStyle& style, float maxHeight) {
  constexpr float kSlack = 0.01f;  // sums of advances against a box in float units
  if (block.brokeWord || block.brokeTie) return false;
  if (style.maxWidth > 0 && block.width > style.maxWidth + kSlack) return false;
  return maxHeight <= 0 || block.height <= maxHeight + kSlack;
}

TextBlock FitText(const std::vector<TextRun>& runs, const TextStyle& style, float minPixels, float maxHeight,
                  GlyphMeasure& measure) {
  const auto layoutAt = [&](int pixels) {
    TextStyle scaled = style;
    // Sizes given in label units must shrink with the base. Going from 48 to 24 pixels halves
    // pixelsPerPoint, so a run of 20 pixels becomes 10.
    const float scale = float(pixels) / style.basePixels;
    scaled.basePixels = float(pixels);
    scaled.pixelsPerPoint = style.pixelsPerPoint * scale;
    return LayoutText(runs, scaled, measure);
  };
  TextBlock block = LayoutText(runs, style, measure);
  // The negated comparison also catches a base size that is not a number, and it keeps layoutAt
  // from dividing by zero.
  if (Fits(block, style, maxHeight) || !(style.basePixels >= 1) || !std::isfinite(minPixels)) return block;
  // Whole pixel sizes, so that the glyphs drawn are the ones measured; a smaller size never needs
  // more room, so the largest that fits is found by halving the range.
  const int top = std::clamp(int(std::floor(style.basePixels)), 1, kMaxPixels);
  int low = std::clamp(int(std::ceil(std::min(minPixels, style.basePixels))), 1, top);
  // No smaller whole size is left to try. A base of 30.5 with the same minimum has low and top at
  // 30, but 30 is below the base and still gets its try.
  if (low == top && top >= style.basePixels) return block;
  TextBlock best = layoutAt(low);
  if (!Fits(best, style, maxHeight)) return best;
  int high = top + 1;  // the smallest size known not to fit (or past the range)
  // Here low fits, best is its layout, and high is out of reach. From 20 to 49 the first try is
  // 34; if that fits the next is 41, otherwise 27.
  while (high - low > 1) {
    const int mid = low + (high - low) / 2;
    TextBlock candidate = layoutAt(mid);
    if (Fits(candidate, style, maxHeight)) {
      low = mid;
      best = std::move(candidate);
    } else {
      high = mid;
    }
  }
  return best;
}

TextBlock LayoutLabel(const Label& label, const std::string& text, float width, float height, float pixelsPerUnit,
                      GlyphMeasure& measure) {
  TextStyle style;
  style.basePixels = label.fontSize * pixelsPerUnit;
  style.pixelsPerPoint = pixelsPerUnit;
  style.maxWidth = width;
  style.wrap = label.wrap;
  style.align = label.alignment;
  std::vector<TextRun> runs;
  // Without rich text the whole string is one run, so tags in it are shown as typed.
  if (label.richText) runs = ParseRichText(text);
  else runs.emplace_back().text = text;
  if (!label.autoSize) return LayoutText(runs, style, measure);
  return FitText(runs, style, label.minFontSize() * pixelsPerUnit, height, measure);
}

float BlockTop(Label::VerticalAlign align, float boxHeight, float blockHeight) {
  switch (align) {
    case Label::VerticalAlign::Top: return 0;
    case Label::VerticalAlign::Bottom: return boxHeight - blockHeight;
    case Label::VerticalAlign::Middle: break;
  }
  // A block of 140 in a box of 100 starts at -20 and runs 20 past both edges.
  return (boxHeight - blockHeight) / 2;
}

}  // namespace engine::sdl
