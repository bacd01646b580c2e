/*
 * Helpers for clip poses: reduce a clip's time to one cycle, blend values over it, and write a
 * whole look to one part.
 */
#include "scenes/pose.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"

namespace scenes {

float CycleTime(float normalizedTime) {
  if (!std::isfinite(normalizedTime) || normalizedTime <= 0) return 0;
  // Exactly 1 stays 1, so a clip that stops there keeps its end pose. Past 1 only the fraction
  // counts: 2.25 gives 0.25 and 2 gives 0.
  if (normalizedTime <= 1) return normalizedTime;
  const float f = normalizedTime - std::floor(normalizedTime);
  return f;
}

float Blend(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

void ApplyLook(engine::GameObject& animated, std::string_view path, const Look& look) {
  if (engine::GameObject* part = animated.Find(path)) ApplyLook(*part, look);
}

void ApplyLook(engine::GameObject& part, const Look& look) {
  engine::Transform& t = part.transform();
  t.SetLocalPosition({look.offset.x, look.offset.y, 0});
  t.SetLocalRotation(look.rotation);
  t.SetLocalScale({look.scale.x, look.scale.y, 1});
  if (auto* sprite = part.GetComponent<engine::SpriteRenderer>()) sprite->color.a = std::clamp(look.alpha, 0.f, 1.f);
}

}  // namespace scenes
