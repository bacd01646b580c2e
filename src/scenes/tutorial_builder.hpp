#pragma once
// The tutorial's objects in the game scene: its manager, its panel (a text box anchored by the
// step, the hero's speech bubble with the finish button, a bobbing hand pointer) drawn above the
// main screen and the upgrade and forge screens, the pointer's targets, and what each step
// switches off so that a newcomer can only do what the step asks.
#include "engine/engine.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

// Needs the upgrade and forge screens filed already: their tabs and buttons are the targets.
void BuildTutorial(engine::Engine& e, const GameSceneParts& parts);

}  // namespace scenes
