#pragma once
// Random points in boxes.
#include "engine/math.hpp"

struct VectorHelper {
  // A point drawn uniformly in the x-y rectangle of [min, max] (ends included; x is drawn before y,
  // from the engine's shared source). The z values are ignored.
  static engine::Vector2 GetRandomVectorInBounds(engine::Vector3 min, engine::Vector3 max);
};
