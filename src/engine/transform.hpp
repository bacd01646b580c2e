#pragma once
// Position, rotation (about z) and scale of a scene object relative to its parent; objects on the
// interface canvas also carry a rectangle layout (anchors, pivot, size) computed from the parent's
// rectangle, as interface layouts are.
#include "engine/math.hpp"

namespace engine {

class GameObject;

// An affine map of the plane with z carried along: x' = a x + b y + tx, y' = c x + d y + ty,
// z' = sz z + tz.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }
  Affine Then(const Affine& inner) const;  // this * inner
  // False when the plane is squashed to a line or a point (a scale of 0 in x or y).
  bool invertible() const { return a * d - b * c != 0; }
  // The inverse map; a squashed plane maps every point to the origin, and a z scale of 0 maps
  // every z to 0.
  Affine Inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Local placement. For an object with a rectangle under a rectangle parent the local position
  // follows from the anchors, the pivot and the anchored position.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  float localRotation() const { return rotationZ_; }  // degrees about z
  void SetLocalRotation(float degrees) { rotationZ_ = degrees, Moved(); }
  Vector3 localScale() const { return scale_; }
  void SetLocalScale(Vector3 s) { scale_ = s, Moved(); }

  Vector3 position() const;  // world
  void SetPosition(Vector3 world);

  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorld().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocal().Apply(world); }

  // --- rectangle layout (interface objects) ---
  bool isRect() const { return isRect_; }
  void MakeRect() { isRect_ = true, Moved(); }
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vector2 min, Vector2 max) { isRect_ = true, anchorMin_ = min, anchorMax_ = max, Moved(); }
  void SetPivot(Vector2 p) { isRect_ = true, pivot_ = p, Moved(); }
  void SetAnchoredPosition(Vector2 p) { isRect_ = true, anchoredPosition_ = p, Moved(); }
  void SetSizeDelta(Vector2 s) { isRect_ = true, sizeDelta_ = s, Moved(); }
  // Sets the size for the current anchors (equal to sizeDelta when both anchors meet).
  void SetSize(Vector2 size);

  // The rectangle in local space, relative to the pivot: x, y is its lower-left corner.
  Rect rect() const;
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // Layout is computed on demand, so a forced update has nothing left to do; kept for callers that
  // ask for one after changing sizes.
  void ForceUpdateRectTransforms() {}

  // Forgets the world placement of this object and everything below it, after a change to its
  // placement, its rectangle or its parent.
  void Moved();

 private:
  const Transform* rectParent() const;

  GameObject& owner_;
  Vector3 position_{};
  float rotationZ_ = 0;
  Vector3 scale_{1, 1, 1};
  bool isRect_ = false;
  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
  // The world placement, kept until something at or above this object moves. Whenever it is
  // valid, it is valid for every ancestor too, so forgetting can stop at an object already
  // forgotten.
  mutable Affine world_;
  mutable bool worldValid_ = false;
};

}  // namespace engine
