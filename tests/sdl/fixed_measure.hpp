#pragma once
// A glyph measure without a font: every glyph half as wide as its size; lines as tall as the size,
// baseline at 0.8.
#include "engine/sdl/text_layout.hpp"

namespace engine::sdl {

class FixedMeasure final : public GlyphMeasure {
 public:
  float Advance(char32_t, int px, bool) override { return float(px) / 2; }
  float Ascent(int px, bool) override { return float(px) * 0.8f; }
  float LineHeight(int px, bool) override { return float(px); }
};

}  // namespace engine::sdl
