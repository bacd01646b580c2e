#pragma once
// The cauldron widget of the main screen, in the lower right corner of a portrait 1080 x 1920
// canvas, clear of the side buttons and the games-service buttons.
#include "engine/engine.hpp"
#include "ui/hud/cauldron_controller.hpp"

namespace scenes {

// Builds the widget under `canvas`; the game loop keeps the returned component to redraw it.
game::CauldronController* BuildCauldronWidget(engine::Engine& e, engine::GameObject* canvas);

}  // namespace scenes
