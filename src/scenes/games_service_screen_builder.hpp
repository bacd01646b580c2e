#pragma once
// The games service's own achievements and leaderboards screen, which the main screen's two
// games-service buttons open. It covers the whole main screen like the game's popups, so it joins
// the scene with them, above the main screen's widgets.
#include "scenes/game_scene.hpp"

namespace scenes {

void BuildGamesServiceScreen(engine::Engine& engine, const GameSceneParts& parts);

}  // namespace scenes
