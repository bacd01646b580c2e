#pragma once
// One named picture of the icon list, set up in the scene.
#include <string>

#include "engine/sprite.hpp"

struct IconData {
  std::string name;
  engine::Sprite sprite;
};
