#pragma once
// Draws laid-out text with SDL2_ttf: one font file per face (regular and bold), opened once per
// pixel size (and outline width), and a cache of glyph pictures, one set per colour shown. An
// outline is its own set of glyph pictures, drawn under the whole text.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/sdl/text_layout.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class TextPainter final : public GlyphMeasure {
 public:
  // `fontFolder` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf (the system's, when empty).
  TextPainter(SDL_Renderer* renderer, std::filesystem::path fontFolder = {});
  ~TextPainter() override;
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool ready() const { return !regularPath_.empty(); }

  float Advance(char32_t code, int pixels, bool bold) override;
  float Ascent(int pixels, bool bold) override;
  float LineHeight(int pixels, bool bold) override;
  Ink InkOf(char32_t code, int pixels, bool bold) override;

  // Draws a block with its top-left at (left, top) in logical pixels; glyphs without a colour tag
  // take `color`. `time` drives the bounce and wave tags. The outline's width is in logical
  // pixels; its alpha follows the text's. `shade` darkens every colour (1 leaves them).
  void Draw(const TextBlock& block, float left, float top, Color color, float alpha, double time,
            TextOutline outline = {}, float shade = 1);

  static std::filesystem::path SystemFontFolder();

 private:
  struct Glyph {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  TTF_Font* Font(int pixels, bool bold, int outline = 0);
  // The glyphs in the text's colours, or with `outline` their outlines in its colour.
  void DrawGlyphs(const TextBlock& block, float left, float top, Color color, float alpha, double time,
                  const TextOutline* outline, float shade);
  // `rgb` is the glyph's colour as 0xRRGGBB.
  const Glyph& GlyphFor(char32_t code, int pixels, bool bold, int outline, uint32_t rgb);

  SDL_Renderer* renderer_;
  std::string regularPath_, boldPath_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::map<std::tuple<char32_t, int, bool, int, uint32_t>, Glyph> glyphs_;
};

}  // namespace engine::sdl
