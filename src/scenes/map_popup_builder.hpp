#pragma once
// The map screen of the game scene, laid out for a portrait 1080 x 1920 canvas.
#include "engine/engine.hpp"
#include "engine/math.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

// The drawn map's nodes, one per level of the built-in content, from the bottom of the map up:
// positions from the map's bottom centre, matching Images/UI/map.
inline constexpr int kMapNodes = 24;
inline constexpr float kMapHeight = 6100;
engine::Vector2 MapNodePosition(int node);

// Builds the screen on the scene's canvas, inactive, and files it in the scene's popup registry.
void BuildMapPopup(engine::Engine& e, const GameSceneParts& parts);

}  // namespace scenes
