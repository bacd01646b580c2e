/*
 * Turns two successive range draws into one point, so each call advances the shared random source
 * twice.
 */
#include "core/vector_helper.hpp"

#include "engine/random.hpp"

engine::Vector2 VectorHelper::GetRandomVectorInBounds(engine::Vector3 min, engine::Vector3 max) {
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  return {x, y};
}
