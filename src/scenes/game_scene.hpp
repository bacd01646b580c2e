#pragma once
// "GameScene": the scene the game is played in. It grows with the gameplay; for now it shows the
// environment the player starts in.
#include "engine/engine.hpp"

namespace scenes {

engine::GameObject* BuildGameScene(engine::Engine& engine);

}  // namespace scenes
