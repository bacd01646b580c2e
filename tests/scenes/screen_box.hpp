#pragma once
// Where things show on the screen (pixels, y up): an interface rectangle through its canvas, or a
// world picture through the camera, as boxes that can be tested for overlap.
#include <algorithm>

#include "engine/engine.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"

namespace scene_test {

struct Box {
  engine::Vector2 min, max;
  bool Empty() const { return !(min.x < max.x && min.y < max.y); }
  // A box shrunk to nothing (a widget tucked away) covers nothing.
  bool Overlaps(const Box& o) const {
    return !Empty() && !o.Empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

inline Box ScreenBoxOf(engine::Engine& e, const engine::GameObject& o) {
  engine::Vector3 corners[4];
  o.transform().GetWorldCorners(corners);
  const engine::GameObject* canvas = &o;
  while (canvas->parent() && canvas->parent()->GetComponentInParent<engine::Canvas>()) canvas = canvas->parent();
  const engine::Vector2 a = e.eventSystem().CanvasWorldToScreen(*canvas, corners[0]);
  const engine::Vector2 b = e.eventSystem().CanvasWorldToScreen(*canvas, corners[2]);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

inline Box ScreenBoxOf(engine::Engine& e, const engine::SpriteRenderer& sprite) {
  const engine::Vector3 at = sprite.transform().position();
  const engine::Vector2 half = sprite.size * 0.5f;
  return {e.WorldToScreen({at.x - half.x, at.y - half.y, 0}), e.WorldToScreen({at.x + half.x, at.y + half.y, 0})};
}

}  // namespace scene_test
