#pragma once
// Pictures and the world-space components that show them.
#include <memory>
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

// A picture loaded by name. Handles compare by identity: the same name gives the same handle.
struct SpriteAsset {
  std::string name;  // the resource name it was asked for ("Images/Icons/gem_pack_1")
  std::string path;  // the file found for it, empty when there is none (drawn as a placeholder)
};
using Sprite = std::shared_ptr<const SpriteAsset>;

// Shows a sprite in the game world.
class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  Vector2 size{1, 1};  // world units
};

// A rectangle in the world that pointer hit tests see while it is enabled.
class BoxCollider2D : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset{};
  bool ContainsWorldPoint(Vector3 world) const;
};

}  // namespace engine
