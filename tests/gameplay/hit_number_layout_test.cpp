// The stagger of the floating numbers: at any tapping pace up to ten a second, two numbers on
// screen together never overlap while both are fully shown, whatever the hits' draws.
#include <gtest/gtest.h>

#include <array>

#include "gameplay/enemy/hit_number_layout.hpp"
#include "support/hit_number_ink.hpp"

namespace {

using game::HitNumberLayout;
using hit_numbers::InkAround;
using hit_numbers::Overlap;

// The draws at the corners of their ranges: the nudges at their worst.
constexpr std::array<engine::Vector2, 4> kDrawCorners{{
    {HitNumberLayout::kDrawXMin, HitNumberLayout::kDrawYMin},
    {HitNumberLayout::kDrawXMin, HitNumberLayout::kDrawYMax},
    {HitNumberLayout::kDrawXMax, HitNumberLayout::kDrawYMin},
    {HitNumberLayout::kDrawXMax, HitNumberLayout::kDrawYMax},
}};

// Where a number that started at `start` stands `age` seconds later.
engine::Vector2 Risen(engine::Vector2 start, float age) {
  return {start.x, start.y + HitNumberLayout::kRise * age / HitNumberLayout::kSeconds};
}

TEST(HitNumberLayout, NumbersShownTogetherNeverOverlap) {
  constexpr float kOpaqueSeconds = HitNumberLayout::kFadeFrom * HitNumberLayout::kSeconds;
  for (const float gap : {0.1f, 0.13f, 0.2f, 0.3f, 0.45f}) {  // seconds between hits
    SCOPED_TRACE(testing::Message() << "a hit every " << gap << " s");
    // Three rounds of the slots, from a count just short of wrapping round.
    for (unsigned step = 1; step < 3 * HitNumberLayout::kSlots; ++step) {
      const unsigned newer = 0u - HitNumberLayout::kSlots + step;
      for (unsigned back = 1; float(back) * gap < kOpaqueSeconds; ++back)
        for (const engine::Vector2 a : kDrawCorners)
          for (const engine::Vector2 b : kDrawCorners) {
            const engine::Vector2 old = Risen(game::HitNumberStart(newer - back, a), float(back) * gap);
            const engine::Vector2 fresh = game::HitNumberStart(newer, b);
            EXPECT_FALSE(Overlap(InkAround(old), InkAround(fresh)))
                << "number " << step << " and the one " << back << " before it";
          }
    }
  }
}

}  // namespace
