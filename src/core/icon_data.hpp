#pragma once
// One named picture of the icon list, set up in the scene.
#include <string>

#include "engine/sprite.hpp"

namespace game {

struct IconData {
  std::string name;
  engine::Sprite sprite;
};

}  // namespace game
