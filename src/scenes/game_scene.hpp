#pragma once
// "GameScene": the scene the game is played in, built in code. The core made here: the
// environments, the hero, the enemies with their health bar and hit-point numbers, the coin pools,
// the interface canvas with the main screen's widgets (the currency bar and its coin counter, the
// side buttons, the enemy panel and the multiplier indicators), the camera rig, the chainsaw
// pickup, the item bonuses, the game loop with the wallet and the popup registry. The screens and
// the game loop built elsewhere join through
// `JoiningBuilders` (game_scene.cpp), each handed the parts below. The game loop is part of the
// core: it must come right after the enemy manager.
#include <array>

#include "data/content_enums.hpp"
#include "engine/engine.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/player/player_controller.hpp"
#include "scenes/hud_builder.hpp"
#include "ui/hud/cauldron_controller.hpp"
#include "ui/popups/popup_manager.hpp"

namespace scenes {

inline constexpr int kEnvironmentCount = int(game::EnvironmentType::empty) + 1;

struct GameSceneParts {
  engine::GameObject* root = nullptr;
  // One backdrop per environment type, indexed by its value; the game loop shows the level's.
  std::array<engine::GameObject*, kEnvironmentCount> environments{};
  engine::GameObject* world = nullptr;        // hero, enemies and world coins
  engine::GameObject* canvas = nullptr;       // the interface: popups and widgets go here
  HudWidgets hud;                             // its coin counter is the target of every coin
  game::CauldronController* cauldron = nullptr;  // the main screen's cauldron widget
  // The game manager's object (the game loop with its coin bursts); the wallet sits on it too.
  engine::GameObject* gameManager = nullptr;
  game::PopupManager* popups = nullptr;       // popup builders file their popup here
  game::CustomizeManager* customize = nullptr;
  game::EnemyManager* enemies = nullptr;
  game::PlayerController* hero = nullptr;
};

// A builder that adds its objects to the scene once the core exists; a popup's builder files its
// popup through `PopupManager::File`. A new screen joins with one line in `JoiningBuilders`.
using SceneBuilder = void (*)(engine::Engine& engine, const GameSceneParts& parts);

GameSceneParts BuildGameScene(engine::Engine& engine);

}  // namespace scenes
