#pragma once
// The kinds set on each enemy template in the scene: which hit and fall sounds it makes, and
// whether its level plays the ghost or the cell-tower ambience.
#include <cstdint>

#include "gameplay/sound/sound_manager.hpp"

namespace game {

enum class EnemyTypeForChop : int32_t {
  Base = 0, Small = 1, Tight = 2, Large = 3, Mushroom = 4, Flower = 5, Arcade = 6, GummyBear = 7,
  IceCream = 8, Penguin = 9, Apple = 10, Ghost = 11, Disco = 12, Foot = 13, Robot = 14, Tower = 15,
};

enum class EnemyTypeForFall : int32_t {
  Tree = 0, Mushroom = 1, Flower = 2, TreeBig = 3, Arcade = 4, GummyBear = 5, IceCream = 6,
  Penguin = 7, Apple = 8, Ghost = 9, Disco = 10, Foot = 11, Robot = 12, Tower = 13,
};

enum class EnemyType : int32_t { DefaultEnemy = 0, Ghost = 1, Tower = 2 };

// The bank's event of a hit on this kind; null for a value outside the set.
SoundManager::Field HitSoundFor(EnemyTypeForChop kind);
// The bank's event of the fall of this kind; null (no sound) for a value outside the set.
SoundManager::Field FallSoundFor(EnemyTypeForFall kind);

}  // namespace game
