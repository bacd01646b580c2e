#pragma once
// The box a floating number's ink covers around its centre, as the layout of the numbers
// reckons it, and whether two boxes overlap.
#include "engine/math.hpp"
#include "gameplay/enemy/hit_number_layout.hpp"

namespace hit_numbers {

inline engine::Rect InkAround(engine::Vector2 centre) {
  const engine::Vector2 ink = game::HitNumberLayout::kInk;
  return {centre.x - ink.x / 2, centre.y - ink.y / 2, ink.x, ink.y};
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace hit_numbers
