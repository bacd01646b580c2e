#pragma once
// Geometry of interface rectangles: a rectangle's box in another node's space, and scrolling a
// scroll view so that a child sits in its middle.
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/widgets.hpp"

struct RectExtension {
  // The smallest box, in `target`'s local space, around the four world corners of `source`; the
  // empty box when there is no source.
  static engine::Bounds TransformBoundsTo(const engine::Transform* source, const engine::Transform& target);

  // A distance in the view's units along `axis` (0 width, 1 height, 2 depth) as a change of the
  // normalised scroll position: distance / (content size - view size). 0 when the content is exactly
  // as large as the view. Any other axis throws std::out_of_range.
  static float NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance);

  // Scrolls vertically so that `target`'s centre comes as near the view's centre as the content
  // allows. The horizontal position is left alone.
  static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::Transform* target);
  static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::GameObject* target) {
    ScrollToCenter(scrollRect, target ? &target->transform() : nullptr);
  }
};
