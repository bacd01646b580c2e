#include "gameplay/enemy/hit_number_layout.hpp"

namespace game {
namespace {

// `value` within [min, max] as an offset within [-half, half].
float Nudge(float value, float min, float max, float half) {
  return (engine::Clamp01((value - min) / (max - min)) * 2 - 1) * half;
}

}  // namespace

engine::Vector2 HitNumberStart(unsigned sequence, engine::Vector2 draw) {
  using L = HitNumberLayout;
  const unsigned slot = sequence % L::kSlots;
  const float side = slot % 2 == 0 ? -L::kSide : L::kSide;
  return {L::kMiddle + side + Nudge(draw.x, L::kDrawXMin, L::kDrawXMax, L::kJitter.x),
          L::kTop - float(slot) * L::kStep + Nudge(draw.y, L::kDrawYMin, L::kDrawYMax, L::kJitter.y)};
}

}  // namespace game
