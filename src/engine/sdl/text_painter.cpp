/*
 * Draws laid-out glyphs as textured copies on a borrowed SDL renderer and measures characters from
 * the same fonts. Draw hands the block to DrawGlyphs, which takes its pictures from GlyphFor,
 * which in turn opens faces through Font. Both caches fill on demand and are emptied whole at
 * their limits, so a font pointer or glyph reference must not be kept across later calls. The
 * renderer and SDL_ttf must still be up when the painter is destroyed.
 */
#include "engine/sdl/text_painter.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

namespace engine::sdl {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxGlyphs = 4096;  // the caches start afresh past these
constexpr size_t kMaxFonts = 64;     // text that grows and shrinks in an animation asks for many sizes
constexpr char32_t kMissing = U'\uFFFD';

// Rounds rather than truncates: 0.5 gives 127.5 and so 128. Colours that round to the same bytes
// share their cached glyphs.
Uint8 Channel(float v) { return Uint8(std::lround(Clamp01(v) * 255)); }

}  // namespace

fs::path TextPainter::SystemFontFolder() { return "/usr/share/fonts/truetype/dejavu"; }

TextPainter::TextPainter(SDL_Renderer* renderer, fs::path folder) : renderer_(renderer) {
  // The caller's folder wins over the system's, but only if it holds the regular face. The error
  // code keeps a failed lookup from throwing: the folder is merely passed over.
  for (const fs::path& dir : {folder, SystemFontFolder()}) {
    std::error_code ec;
    if (dir.empty() || !fs::is_regular_file(dir / "DejaVuSans.ttf", ec)) continue;
    regularPath_ = (dir / "DejaVuSans.ttf").string();
    boldPath_ = fs::is_regular_file(dir / "DejaVuSans-Bold.ttf", ec) ? (dir / "DejaVuSans-Bold.ttf").string() : regularPath_;
    break;
  }
  if (regularPath_.empty()) Debug::LogWarning("No DejaVu Sans font found: labels are not drawn");
}

TextPainter::~TextPainter() {
  for (auto& [key, g] : glyphs_)
    if (g.texture) SDL_DestroyTexture(g.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextPainter::Font(int pixels, bool bold, int outline) {
  const std::tuple key{pixels, bold, outline};
  if (fonts_.size() >= kMaxFonts && !fonts_.count(key)) {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  auto [it, fresh] = fonts_.try_emplace(key, nullptr);
  // A face that fails to open stays in the map as null, so it is neither tried nor logged again
  // until the cache is emptied. Callers must test for null.
  if (fresh && ready()) {
    it->second = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixels);
    if (!it->second) Debug::LogWarning(std::string("Cannot open the font: ") + TTF_GetError());
    // An outlined face of its own: the metrics the layout asks for stay those of the plain face.
    else if (outline > 0) TTF_SetFontOutline(it->second, outline);
  }
  return it->second;
}

float TextPainter::Advance(char32_t code, int pixels, bool bold) {
  TTF_Font* f = Font(pixels, bold);
  if (!f) return float(pixels) * 0.5f;
  // GlyphFor makes the same swap, so the width measured is that of the character drawn.
  if (!TTF_GlyphIsProvided32(f, code)) code = kMissing;
  int advance = 0;
  if (TTF_GlyphMetrics32(f, code, nullptr, nullptr, nullptr, nullptr, &advance) != 0) return float(pixels) * 0.5f;
  return float(advance);
}

float TextPainter::Ascent(int pixels, bool bold) {
  TTF_Font* f = Font(pixels, bold);
  return f ? float(TTF_FontAscent(f)) : float(pixels) * 0.8f;
}

float TextPainter::LineHeight(int pixels, bool bold) {
  TTF_Font* f = Font(pixels, bold);
  return f ? float(TTF_FontLineSkip(f)) : float(pixels) * 1.2f;
}

GlyphMeasure::Ink TextPainter::InkOf(char32_t code, int pixels, bool bold) {
  TTF_Font* f = Font(pixels, bold);
  if (!f) return GlyphMeasure::InkOf(code, pixels, bold);
  if (!TTF_GlyphIsProvided32(f, code)) code = kMissing;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (TTF_GlyphMetrics32(f, code, &minX, &maxX, &minY, &maxY, nullptr) != 0) return GlyphMeasure::InkOf(code, pixels, bold);
  // SDL_ttf counts y upwards from the baseline and Ink downwards, hence the signs: minY -10 and
  // maxY 35 give top -35 and bottom 10.
  return {float(minX), -float(maxY), float(maxX), -float(minY)};
}

const TextPainter::Glyph& TextPainter::GlyphFor(char32_t code, int pixels, bool bold, int outline, uint32_t rgb) {
  if (glyphs_.size() >= kMaxGlyphs) {
    for (auto& [key, g] : glyphs_)
      if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
  }
  // The key keeps the code asked for, before any swap for U+FFFD. If a step below fails, the entry
  // stays with a null texture, which DrawGlyphs skips, and is not tried again until the cache is
  // emptied.
  auto [it, fresh] = glyphs_.try_emplace({code, pixels, bold, outline, rgb});
  if (!fresh) return it->second;
  TTF_Font* f = Font(pixels, bold, outline);
  if (!f) return it->second;
  if (!TTF_GlyphIsProvided32(f, code)) code = kMissing;
  const SDL_Color ink{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, code, ink);
  if (!s) return it->second;
  it->second.texture = SDL_CreateTextureFromSurface(renderer_, s);
  it->second.width = s->w;
  it->second.height = s->h;
  SDL_FreeSurface(s);
  return it->second;
}

void TextPainter::Draw(const TextBlock& block, float left, float top, Color color, float alpha, double time,
                       TextOutline outline, float shade) {
  // The outline goes under the whole text first, so that no letter's outline covers its neighbour.
  if (outline.width > 0) DrawGlyphs(block, left, top, color, alpha, time, &outline, shade);
  DrawGlyphs(block, left, top, color, alpha, time, nullptr, shade);
}

void TextPainter::DrawGlyphs(const TextBlock& block, float left, float top, Color color, float alpha, double time,
                             const TextOutline* outline, float shade) {
  // A thin outline is raised to 1, because 0 would pick the plain glyphs: 0.3 rounds to 0 and
  // becomes 1, while 2.6 becomes 3.
  const int ring = outline ? std::max(1, int(std::lround(outline->width))) : 0;
  for (const PlacedGlyph& g : block.glyphs) {
    const Color fill = g.hasColor ? g.color : color;
    const Color ink = outline ? Color{outline->color.r, outline->color.g, outline->color.b, outline->color.a * fill.a} : fill;
    const Color c{ink.r * shade, ink.g * shade, ink.b * shade, ink.a};
    // Each colour has glyphs of its own: SDL blends an untinted copy on a much faster path.
    const Glyph& pic = GlyphFor(g.code, g.pixels, g.bold, ring,
                                uint32_t(Channel(c.r)) << 16 | uint32_t(Channel(c.g)) << 8 | Channel(c.b));
    if (!pic.texture) continue;
    // Animated tags move each letter on its own, a little behind the one before it.
    float lift = 0;
    const float phase = float(time) - float(g.index) * 0.08f;
    // At 48 pixels a wave swings 5.76 either way, while a bounce, taken as an absolute value, only
    // rises, by up to 8.64.
    if (g.wave) lift += std::sin(phase * 6.f) * float(g.pixels) * 0.12f;
    if (g.bounce) lift += std::abs(std::sin(phase * 4.f)) * float(g.pixels) * 0.18f;
    // Set before each copy, since glyphs with the same key share one texture. Alpha is not in the
    // key, so a fade makes no new pictures.
    SDL_SetTextureAlphaMod(pic.texture, Channel(c.a * alpha));
    // An outlined glyph's picture is larger by the outline on every side.
    const SDL_FRect dst{left + g.x - float(ring), top + g.baseline - Ascent(g.pixels, g.bold) - lift - float(ring),
                        float(pic.width), float(pic.height)};
    SDL_RenderCopyF(renderer_, pic.texture, nullptr, &dst);
  }
}

}  // namespace engine::sdl
