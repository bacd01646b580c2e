#pragma once
// The forge popup of the game scene, laid out for a portrait 1080 x 1920 canvas.
#include "engine/engine.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

// The forging animation's length; its end event resolves the forge.
inline constexpr float kForgingSeconds = 1.5f;

// Builds the popup on the scene's canvas, inactive, and files it in the scene's popup registry.
void BuildForgePopup(engine::Engine& e, const GameSceneParts& parts);

}  // namespace scenes
