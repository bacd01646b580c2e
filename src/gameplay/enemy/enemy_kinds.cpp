#include "gameplay/enemy/enemy_kinds.hpp"

#include <array>

#include "gameplay/sound/sound_manager.hpp"

namespace game {
namespace {

using S = SoundManager;

// Indexed by the enumeration's number. Tight and Large share the base sound, the tower uses the
// large one; there is no sound of its own for them.
constexpr std::array<S::Field, 16> kHitSounds = {
    &S::Axe_hit_base,      &S::Axe_hit_small,   &S::Axe_hit_base,   &S::Axe_hit_base,
    &S::Axe_hit_mushroom,  &S::Axe_hit_flower,  &S::Axe_hit_arcade, &S::Axe_hit_gummy_bear,
    &S::Axe_hit_ice_cream, &S::Axe_hit_pinguin, &S::Axe_hit_apple,  &S::Axe_hit_ghost,
    &S::Axe_hit_disco,     &S::Axe_hit_foot,    &S::Axe_hit_robot,  &S::Axe_hit_large,
};

constexpr std::array<S::Field, 14> kFallSounds = {
    &S::Fall_tree,       &S::Fall_mushroom,  &S::Fall_flower,  &S::Fall_tree_big, &S::Fall_arcade,
    &S::Fall_gummy_bear, &S::Fall_ice_cream, &S::Fall_pinguin, &S::Fall_apple,    &S::Fall_ghost,
    &S::Fall_disco,      &S::Fall_foot,      &S::Fall_robot,   &S::Fall_cell_tower,
};

template <size_t N>
SoundManager::Field Lookup(const std::array<SoundManager::Field, N>& table, int32_t index) {
  return index >= 0 && size_t(index) < N ? table[size_t(index)] : nullptr;
}

}  // namespace

SoundManager::Field HitSoundFor(EnemyTypeForChop kind) { return Lookup(kHitSounds, int32_t(kind)); }
SoundManager::Field FallSoundFor(EnemyTypeForFall kind) { return Lookup(kFallSounds, int32_t(kind)); }

}  // namespace game
