#pragma once
// Where the floating damage numbers start. A run of hits writes them one below the other on
// alternating sides of the enemy, and each rises as it fades, so ten taps a second still show ten
// separate numbers and none reaches the health bar above the enemy.
#include "engine/math.hpp"

namespace game {

struct HitNumberLayout {
  // The number's animation (built with the scene): it rises `kRise` world units over `kSeconds`,
  // linearly, and fades out from `kFadeFrom` of its length on.
  static constexpr float kSeconds = 0.8f;
  static constexpr float kRise = 0.5f;
  static constexpr float kFadeFrom = 0.6f;

  // The slots, in world units: a cycle of eight covers the numbers of ten hits a second.
  static constexpr unsigned kSlots = 8;  // divides 2^32, so a wrapping count keeps the cycle
  static constexpr float kMiddle = 1.9f;   // the enemy's middle
  static constexpr float kSide = 0.85f;    // left of it, then right, in turn
  static constexpr float kTop = 0.15f;     // the first slot; the bar's lower edge lies above its rise
  static constexpr float kStep = 0.36f;    // each next slot starts this much lower
  static constexpr engine::Vector2 kJitter{0.08f, 0.03f};  // at most this far off the slot

  // What the spacing is made for: the ink of a four-character number with its outline at the world
  // text size, in world units.
  static constexpr engine::Vector2 kInk{1.5f, 0.6f};

  // The hit's two draws (x in [1.5, 2.3], then y in [-2.4, 0.6]) nudge the number within its slot,
  // so that no two runs look stamped.
  static constexpr float kDrawXMin = 1.5f, kDrawXMax = 2.3f;
  static constexpr float kDrawYMin = -2.4f, kDrawYMax = 0.6f;
};

// The world point where the `sequence`-th number (counted from 0) starts, for the hit's draws.
engine::Vector2 HitNumberStart(unsigned sequence, engine::Vector2 draw);

}  // namespace game
