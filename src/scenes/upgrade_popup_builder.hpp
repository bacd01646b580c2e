#pragma once
// Builds the upgrade screen on the game scene's interface canvas, laid out for a portrait screen of
// 1080 by 1920: the title, the close button, six category tabs and one category panel per tab, on a
// sheet that covers the lower two thirds of the screen. The screen starts hidden and is filed in
// the scene's popup registry.
#include "engine/engine.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

// The sheet, a little wider than the screen, with this much of it below the screen's lower edge:
// its top lies 600 px below the top of the screen.
inline constexpr engine::Vector2 kUpgradeSheetSize{1100, 1360};
inline constexpr float kUpgradeSheetBelowScreen = 40;

void BuildUpgradePopup(engine::Engine& engine, const GameSceneParts& parts);

}  // namespace scenes
