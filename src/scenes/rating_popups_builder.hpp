#pragma once
// The three popups of the rate prompt (the question, the rate page and the feedback form) of the
// game scene, laid out for a portrait 1080 x 1920 canvas.
#include "engine/engine.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

// Each builds its popup on the scene's canvas, inactive, and files it in the scene's registry.
void BuildEnjoyingGamePopup(engine::Engine& e, const GameSceneParts& parts);
void BuildRatePopup(engine::Engine& e, const GameSceneParts& parts);
void BuildFeedbackPopup(engine::Engine& e, const GameSceneParts& parts);

}  // namespace scenes
