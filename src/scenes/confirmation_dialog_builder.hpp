#pragma once
// The yes-or-no question of the game scene, laid out for a portrait 1080 x 1920 canvas. It draws
// above every other screen: the screens that ask it stay open beneath.
#include "engine/engine.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

// Builds the dialog on the scene's canvas, inactive, and files it in the scene's popup registry.
void BuildConfirmationDialog(engine::Engine& e, const GameSceneParts& parts);

}  // namespace scenes
