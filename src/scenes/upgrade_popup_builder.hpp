#pragma once
// Builds the upgrade screen on the game scene's interface canvas, laid out for a portrait screen of
// 1080 by 1920: the title, the close button, six category tabs and one category panel per tab. The
// screen starts hidden and is filed in the scene's popup registry.
#include "engine/engine.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

void BuildUpgradePopup(engine::Engine& engine, const GameSceneParts& parts);

}  // namespace scenes
