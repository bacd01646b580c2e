#pragma once
// The scene's record of one enemy id: the template its enemies are made from, its picture on the
// map and its kind.
#include "engine/engine.hpp"
#include "engine/sprite.hpp"
#include "gameplay/enemy/enemy_kinds.hpp"

namespace game {

struct EnemyInfo {
  engine::Prefab enemyController;  // builds an object carrying an EnemyController
  engine::Sprite mapIcon;
  EnemyType enemyType = EnemyType::DefaultEnemy;
};

}  // namespace game
