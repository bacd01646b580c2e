#pragma once
// The main screen's status widgets: the enemy panel above the enemy's health bar, and the fill bars
// of the running bought multipliers (coins and damage) under the currency bar. Laid out for a
// portrait 1080 x 1920 canvas, clear of the side buttons.
#include "engine/engine.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/player/player_controller.hpp"

namespace scenes {

// Builds the panel under `canvas` and hands it to the enemy manager, which fills it with each enemy.
game::UIEnemyInfo* BuildEnemyPanel(engine::Engine& e, engine::GameObject* canvas, game::EnemyManager& enemies);
// Builds both indicators under `canvas`, hidden, and hands them to the hero, which shows them.
void BuildMultiplierIndicators(engine::Engine& e, engine::GameObject* canvas, game::PlayerController& hero);

}  // namespace scenes
