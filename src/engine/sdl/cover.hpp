#pragma once
// A full-screen cover that an outside service lays over the game (a playing advertisement): an opaque
// sheet with a card, a countdown in a ring and a close box. Language-neutral: digits and shapes only.
#include "engine/math.hpp"

namespace engine::sdl {

struct Cover {
  // The number shown in the ring.
  int countdown = 0;
  // The close box, in logical pixels from the top-left corner.
  Rect closeBox;
};

}  // namespace engine::sdl
