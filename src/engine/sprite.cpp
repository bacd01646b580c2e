/*
 * Hit-tests a point by moving it into the collider's local space, where the box is centred on
 * offset.
 */
#include "engine/sprite.hpp"

namespace engine {

bool BoxCollider2D::ContainsWorldPoint(Vector3 world) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  return Rect{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y}.Contains(local.xy());
}

}  // namespace engine
