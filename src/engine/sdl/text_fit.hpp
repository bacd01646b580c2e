#pragma once
// The fit check: finds every label on show whose text does not keep to its box, laid out exactly as
// the window draws it (best fit included). A misfit is a text that, even at its floor size, cuts a
// word or runs past its box.
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sdl/text_layout.hpp"

namespace engine::sdl {

struct TextMisfit {
  std::string path;  // object names from the canvas down, joined by '/'
  std::string text;
  bool brokeWord = false;  // else it runs past the box
};

// Labels are measured at `outputScale` output pixels per pixel of the engine's screen (the
// window's scale), since glyph sizes are whole pixels there.
std::vector<TextMisfit> FindTextMisfits(Engine& engine, float outputScale, GlyphMeasure& measure);

}  // namespace engine::sdl
