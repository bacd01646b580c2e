#pragma once
// The ids of the animator parameter and state names the game's scripts use, computed once (at
// compile time) with the animation system's own hash, so no script looks a name up by text.
#include <cstdint>

#include "engine/animator.hpp"

// Each field's id is the hash of the field's own name; the macro keeps the two from drifting apart.
#define CHOPTAP_ANIMATION_ID(field) static constexpr int32_t field = engine::StringToHash(#field)

struct AnimationHash {
  CHOPTAP_ANIMATION_ID(IsActive);
  CHOPTAP_ANIMATION_ID(Active);
  CHOPTAP_ANIMATION_ID(Close);
  CHOPTAP_ANIMATION_ID(Hide);
  CHOPTAP_ANIMATION_ID(Reset);
  CHOPTAP_ANIMATION_ID(Ready);
  CHOPTAP_ANIMATION_ID(Disabled);
  CHOPTAP_ANIMATION_ID(Hover);
  CHOPTAP_ANIMATION_ID(Scout);
  CHOPTAP_ANIMATION_ID(Normal);
  CHOPTAP_ANIMATION_ID(Change);
  CHOPTAP_ANIMATION_ID(Upgrade);
  CHOPTAP_ANIMATION_ID(Hold);
  CHOPTAP_ANIMATION_ID(Tap);
  CHOPTAP_ANIMATION_ID(Chop);
  CHOPTAP_ANIMATION_ID(FastChop);
  CHOPTAP_ANIMATION_ID(FastChop2);
  CHOPTAP_ANIMATION_ID(Chainsaw);
  CHOPTAP_ANIMATION_ID(SlowChop);
  CHOPTAP_ANIMATION_ID(Random);
  CHOPTAP_ANIMATION_ID(ClickingSpeed);
  CHOPTAP_ANIMATION_ID(Hit);
  CHOPTAP_ANIMATION_ID(Destroyed);
};

#undef CHOPTAP_ANIMATION_ID
