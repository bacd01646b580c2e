/*
 * Measures interface rectangles in each other's spaces and turns distances into scroll positions.
 * Scrolling to a target measures its box in the view's space, takes the vertical gap between the
 * two centres, and converts that gap with the normalising method, which measures the content in
 * the same view space. Because both measurements share one space, scaled parents do not distort
 * the ratio.
 */
#include "core/rect_extension.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

float AlongAxis(engine::Vector3 v, int axis) {
  switch (axis) {
    case 0:
      return v.x;
    case 1:
      return v.y;
    case 2:
      return v.z;
    default:
      throw std::out_of_range("axis " + std::to_string(axis) + " is not 0, 1 or 2");
  }
}

const engine::Transform& ViewOf(const engine::ScrollRect& scrollRect) { return scrollRect.view().transform(); }

}  // namespace

engine::Bounds RectExtension::TransformBoundsTo(const engine::Transform* source, const engine::Transform& target) {
  if (!source) return {};
  engine::Vector3 corners[4];
  source->GetWorldCorners(corners);
  // Start from a real corner, not from zero; otherwise the box would always stretch to include the
  // target's origin.
  engine::Vector3 lo = target.InverseTransformPoint(corners[0]);
  engine::Vector3 hi = lo;
  for (const auto& corner : corners) {
    const engine::Vector3 p = target.InverseTransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Bounds take a centre and half-sizes: edges at 10 and 30 give centre 20 and half-size 10.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

float RectExtension::NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance) {
  const engine::Transform& view = ViewOf(scrollRect);
  const engine::Rect viewRect = view.rect();
  const engine::Vector3 viewSize{viewRect.width, viewRect.height, 0};
  const engine::Vector3 contentSize =
      scrollRect.content ? TransformBoundsTo(&scrollRect.content->transform(), view).size() : engine::Vector3{};
  // With content 500 high and a view 200 high, 300 units can scroll, so a distance of 60 becomes
  // 0.2.
  const float scrollable = AlongAxis(contentSize, axis) - AlongAxis(viewSize, axis);
  // Content exactly as large as the view cannot scroll; a division would give inf or NaN.
  if (scrollable == 0) return 0;
  return distance / scrollable;
}

void RectExtension::ScrollToCenter(engine::ScrollRect& scrollRect, const engine::Transform* target) {
  const engine::Transform& view = ViewOf(scrollRect);
  const engine::Rect viewRect = view.rect();
  const engine::Bounds bounds = TransformBoundsTo(target, view);
  // How far the target's centre lies below the view's centre, in the view's space.
  const float below = (viewRect.y + viewRect.height / 2) - bounds.center.y;
  // The gap is subtracted because the normalised position falls as the view moves down the
  // content. The clamp stops a target near either end from scrolling past the content.
  const float position = scrollRect.verticalNormalizedPosition() - NormalizeScrollDistance(scrollRect, 1, below);
  scrollRect.SetVerticalNormalizedPosition(std::clamp(position, 0.f, 1.f));
}
