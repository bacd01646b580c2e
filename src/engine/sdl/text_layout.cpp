/*
 * Flattens text runs into measured characters, breaks them into lines, then places glyphs line by
 * line from the block's top. LayoutLabel turns a label into runs and a style, then calls
 * LayoutText directly, or FitText when the label sizes itself. FitText repeats the whole layout at
 * smaller sizes and lets Fits judge the results. Nothing is kept between calls, and font metrics
 * come only from the GlyphMeasure passed in.
 */
#include "engine/sdl/text_layout.hpp"

#include <algorithm>
#include <cmath>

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

// A space between two digits groups the digits of one number ("2 160"): no place to wrap.
bool GroupsDigits(const std::vector<Char>& chars, size_t i) {
  return i > 0 && i + 1 < chars.size() && IsDigit(chars[i - 1].code) && IsDigit(chars[i + 1].code);
}

}  // namespace

TextBlock LayoutText(const std::vector<TextRun>& runs, const TextStyle& style, GlyphMeasure& measure) {
  std::vector<Char> chars;
  int index = 0;
  for (const TextRun& run : runs) {
    const int px = RunPixels(run, style);
    for (char32_t c : DecodeUtf8(run.text)) {
      // This leaves only the current run; later runs stop here too, at their first character.
      if (chars.size() >= kMaxCharacters) break;
      if (c == U'\r') continue;
      // A tab takes the width of a space. The index counts spaces and line breaks but not carriage
      // returns.
      const float adv = (c == U'\n') ? 0 : measure.Advance(IsSpace(c) ? U' ' : c, px, run.bold);
      chars.push_back({c, px, &run, index++, adv});
    }
  }

  // Break into lines: at line breaks, and (when wrapping) after the last space that still fits,
  // or inside a word that is wider than the box on its own.
  std::vector<Line> lines;
  bool brokeWord = false;
  const bool wrapping = style.wrap && style.maxWidth > 0;
  size_t begin = 0;
  // The comparison includes the size so that empty text, or text ending in a line break, still
  // yields a last empty line. For "a" and a line break, begin reaches 2 with 2 characters and adds
  // one more line; next then becomes 3 and ends the loop.
  while (begin <= chars.size()) {
    float pen = 0;
    size_t i = begin, lastSpace = SIZE_MAX;
    size_t end = chars.size(), next = chars.size() + 1;
    for (; i < chars.size(); ++i) {
      const Char& c = chars[i];
      if (c.code == U'\n') {
        end = i;
        next = i + 1;
        break;
      }
      if (IsSpace(c.code)) {
        // Spaces do not trigger a wrap themselves, so they may hang past the edge of the box.
        if (!GroupsDigits(chars, i)) lastSpace = i;
      }
      else if (wrapping && pen + c.advance > style.maxWidth && i > begin) {
        // Requiring i past begin puts at least one character on a line, so the loop advances even
        // in a tiny box. With a box of 50 and advances of 10, "ab cdef" overflows at "e" and goes
        // back to the space: "ab", then "cdef".
        if (lastSpace != SIZE_MAX) {
          end = lastSpace;
          next = lastSpace + 1;
        } else {
          end = i;
          next = i;
          brokeWord = true;
        }
        break;
      }
      pen += c.advance;
    }
    Line line{begin, end, 0};
    // Of several spaces at a wrap only the last is dropped through next; the others stay in the
    // line, so they are trimmed from its width here, or they would shift centred and right-aligned
    // text.
    size_t widthEnd = end;
    while (widthEnd > begin && IsSpace(chars[widthEnd - 1].code)) --widthEnd;
    for (size_t k = begin; k < widthEnd; ++k) line.width += chars[k].advance;
    lines.push_back(line);
    // Spaces at a wrap point are swallowed.
    while (next < chars.size() && next > end && IsSpace(chars[next].code) && chars[next - 1].code != U'\n') ++next;
    begin = next;
  }

  TextBlock block;
  block.brokeWord = brokeWord;
  const int basePx = std::clamp(int(std::lround(std::clamp(style.basePixels, 1.f, float(kMaxPixels)))), 1, kMaxPixels);
  float top = 0;
  for (const Line& line : lines) {
    float ascent = 0, height = 0;
    // The tallest character sets the line's height and baseline, so mixed sizes share one
    // baseline.
    for (size_t k = line.begin; k < line.end; ++k) {
      ascent = std::max(ascent, measure.Ascent(chars[k].pixels, chars[k].run->bold));
      height = std::max(height, measure.LineHeight(chars[k].pixels, chars[k].run->bold));
    }
    // An empty line has no characters to measure and takes the base size in the regular face,
    // which gives blank lines their height.
    if (line.begin == line.end) {
      ascent = measure.Ascent(basePx, false);
      height = measure.LineHeight(basePx, false);
    }
    block.width = std::max(block.width, line.width);
    float x = 0;
    if (style.maxWidth > 0) {
      // Room is negative for a line wider than the box, so a centred line then sticks out on both
      // sides. Without a box, x is taken relative to an anchor at 0.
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
    // Overwritten line by line, so the last line's values remain.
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
  if (block.brokeWord) return false;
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
