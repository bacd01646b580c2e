#pragma once
// The settings screen of the game scene, laid out for a portrait 1080 x 1920 canvas.
#include "engine/engine.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

// Builds the screen on the scene's canvas, inactive, and files it in the scene's popup registry.
void BuildSettingsPopup(engine::Engine& e, const GameSceneParts& parts);

}  // namespace scenes
