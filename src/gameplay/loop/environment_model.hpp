#pragma once
// One background of the game screen and the environment it draws, listed on the game manager in the
// scene.
#include "data/content_enums.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

struct EnvironmentModel {
  engine::Ref<engine::GameObject> background;
  EnvironmentType type = EnvironmentType::forest;
};

}  // namespace game
