#pragma once
// Registers every scene of the game with the engine.
#include "engine/engine.hpp"

namespace scenes {

inline constexpr const char* Boot = "Boot";
inline constexpr const char* GameScene = "GameScene";

void RegisterAll(engine::Engine& engine);

}  // namespace scenes
