#pragma once
// Small helpers for the poses of the animation clips built in code: a clip's pose sets the whole
// look of one child of the animated object for a normalized time, so a state entered half-way
// through another never keeps a leftover offset.
#include <string_view>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace scenes {

struct Look {
  engine::Vector2 offset{};  // local position, world units
  float rotation = 0;        // degrees
  engine::Vector2 scale{1, 1};
  float alpha = 1;           // of the child's sprite, when it has one
};

// The part of a clip's cycle that has played: looping clips report times past 1.
float CycleTime(float normalizedTime);
// Linear from `from` to `to` as t goes from 0 to 1 (clamped).
float Blend(float from, float to, float t);
// Sets the look of the child at `path` under `animated`; nothing when there is no such child.
void ApplyLook(engine::GameObject& animated, std::string_view path, const Look& look);
void ApplyLook(engine::GameObject& part, const Look& look);

}  // namespace scenes
