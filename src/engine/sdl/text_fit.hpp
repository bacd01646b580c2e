#pragma once
// The fit check: finds every label on show whose text does not keep to its box, laid out exactly as
// the window draws it (best fit included), or that does not read well where it stands. A misfit is
// a text that, even at its floor size, cuts a word, parts a number from its unit (or a sign from its
// word) or runs past its box; that leaves a short word alone on its last line; or whose drawn
// letters touch those of another label or a button it is not part of, or lie partly under a
// picture drawn after them.
//
// Only what is in front counts: what lies under a modal layer (a full-screen backdrop that takes
// every tap) or wholly under a picture drawn later is out of sight. A label belongs to a button
// that holds it, and to one that covers the whole of a panel that holds it (a panel that is tapped
// as a whole).
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sdl/text_layout.hpp"

namespace engine::sdl {

struct TextMisfit {
  enum class Problem { RunsPast, CutsWord, BreaksTie, LeavesWordAlone, Touches, PartlyCovered };
  std::string path;  // object names from the canvas down, joined by '/'
  std::string text;
  Problem problem = Problem::RunsPast;
  std::string other;  // Touches, PartlyCovered: the path of the label, button or picture
};

// "runs past its box", "cuts a word", ..., "touches" with the other object's path.
std::string Describe(const TextMisfit& misfit);

// Labels are measured at `outputScale` output pixels per pixel of the engine's screen (the
// window's scale), since glyph sizes are whole pixels there.
std::vector<TextMisfit> FindTextMisfits(Engine& engine, float outputScale, GlyphMeasure& measure);

}  // namespace engine::sdl
