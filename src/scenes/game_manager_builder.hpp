#pragma once
// The game loop's object of the game scene: the game manager with its scene fields. Call it inside
// the scene's build scope, after the coin counter and the environment backgrounds exist, and after
// the enemy manager, so that DATA_LOADED reaches the enemies first. The popups are reached through
// the popup registry.
#include <vector>

#include "engine/engine.hpp"
#include "gameplay/loop/environment_model.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "ui/hud/cauldron_controller.hpp"

namespace scenes {

struct GameManagerFields {
  // The coin counter's rectangle in the currency bar: every coin flies to its lower-left corner.
  engine::GameObject* coins = nullptr;
  // One background per environment; the forest must be among them (it stands in for the others).
  std::vector<game::EnvironmentModel> environments;
  game::CauldronController* cauldron = nullptr;  // the main screen's cauldron widget
};

// Adds "GameManager" under `parent` (a root object when null) and returns its component.
game::GameManager* BuildGameManager(engine::Engine& e, engine::GameObject* parent, GameManagerFields fields);

}  // namespace scenes
