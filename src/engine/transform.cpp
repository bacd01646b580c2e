/*
 * Composes and inverts affine maps and uses them to place scene objects. An object's world
 * placement is its parent's world map applied after its own scale, rotation and local position; it
 * is worked out on first request and cached until Moved() drops it. For a rectangle under a
 * rectangle parent, size and local position are derived from the parent's rectangle on each
 * request, so resizing a parent needs no change to the layout values stored in its children.
 */
#include "engine/transform.hpp"

#include <cmath>
#include <numbers>

#include "engine/object.hpp"

namespace engine {

Affine Affine::Then(const Affine& in) const {
  Affine r;
  r.a = a * in.a + b * in.c;
  r.b = a * in.b + b * in.d;
  r.c = c * in.a + d * in.c;
  r.d = c * in.b + d * in.d;
  // The inner offset passes through this map's matrix before this map's own offset is added: with
  // a = 2, b = 0, tx = 1 and in.tx = 3 the result is 7.
  r.tx = a * in.tx + b * in.ty + tx;
  r.ty = c * in.tx + d * in.ty + ty;
  r.sz = sz * in.sz;
  r.tz = sz * in.tz + tz;
  return r;
}

Affine Affine::Inverse() const {
  Affine r;
  const float det = a * d - b * c;
  if (det == 0) {
    r = Affine{0, 0, 0, 0, 0, 0, 0, 0};
  } else {
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted matrix, so r.a to r.d must be set first: a = d = 2 and tx = 6 give r.a =
    // 0.5 and r.tx = -3.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
  }
  // 2D objects often carry a z scale of 0; that must not spoil the plane's inverse.
  r.sz = sz == 0 ? 0 : 1 / sz;
  r.tz = sz == 0 ? 0 : -tz / sz;
  return r;
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

const Transform* Transform::rectParent() const {
  const Transform* p = parent();
  return (isRect_ && p && p->isRect_) ? p : nullptr;
}

Rect Transform::rect() const {
  Vector2 size = sizeDelta_;
  if (const Transform* p = rectParent()) {
    const Rect pr = p->rect();
    // The anchors claim a share of the parent and sizeDelta_ is added to it: a parent 800 wide,
    // anchors 0 to 1 and a delta of -20 give 780.
    size.x += pr.width * (anchorMax_.x - anchorMin_.x);
    size.y += pr.height * (anchorMax_.y - anchorMin_.y);
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void Transform::SetSize(Vector2 size) {
  Vector2 delta = size;
  if (const Transform* p = rectParent()) {
    const Rect pr = p->rect();
    delta.x -= pr.width * (anchorMax_.x - anchorMin_.x);
    delta.y -= pr.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

Vector3 Transform::localPosition() const {
  const Transform* p = rectParent();
  if (!p) return position_;
  const Rect pr = p->rect();
  const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * ax + anchoredPosition_.x, pr.y + pr.height * ay + anchoredPosition_.y, position_.z};
}

void Transform::SetLocalPosition(Vector3 p) {
  if (rectParent()) {
    // Under a rectangle parent x and y come from the layout, so the move is added to the anchored
    // position; only z is read back from position_.
    const Vector3 current = localPosition();
    anchoredPosition_.x += p.x - current.x;
    anchoredPosition_.y += p.y - current.y;
  }
  position_ = p;
  Moved();
}

void Transform::Moved() {
  // Stopping here is sound because localToWorld() validates the ancestors first, so nothing below
  // a forgotten object can still be valid.
  if (!worldValid_) return;
  worldValid_ = false;
  for (size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().Moved();
}

Affine Transform::localToWorld() const {
  if (worldValid_) return world_;
  const float rad = rotationZ_ * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const Vector3 lp = localPosition();
  const Affine local{cs * scale_.x, -sn * scale_.y, sn * scale_.x, cs * scale_.y, lp.x, lp.y, scale_.z, lp.z};
  const Transform* p = parent();
  world_ = p ? p->localToWorld().Then(local) : local;
  worldValid_ = true;
  return world_;
}

Vector3 Transform::position() const { return localToWorld().Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::GetWorldCorners(Vector3 out[4]) const {
  const Rect r = rect();
  const Affine m = localToWorld();
  out[0] = m.Apply({r.xMin(), r.yMin(), 0});
  out[1] = m.Apply({r.xMin(), r.yMax(), 0});
  out[2] = m.Apply({r.xMax(), r.yMax(), 0});
  out[3] = m.Apply({r.xMax(), r.yMin(), 0});
}

}  // namespace engine
