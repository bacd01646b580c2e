#include "gameplay/enemy/enemy_kinds.hpp"

#include <array>

namespace game {
namespace {

// Indexed by the enumeration's number. Tight and Large share the base sound, the tower uses the
// large one; there is no sound of its own for them.
constexpr std::array<std::string_view, 16> kHitSounds = {
    "Axe_hit_base",      "Axe_hit_small",  "Axe_hit_base",     "Axe_hit_base",
    "Axe_hit_mushroom",  "Axe_hit_flower", "Axe_hit_arcade",   "Axe_hit_gummy_bear",
    "Axe_hit_ice_cream", "Axe_hit_pinguin", "Axe_hit_apple",   "Axe_hit_ghost",
    "Axe_hit_disco",     "Axe_hit_foot",   "Axe_hit_robot",    "Axe_hit_large",
};

constexpr std::array<std::string_view, 14> kFallSounds = {
    "Fall_tree",    "Fall_mushroom", "Fall_flower", "Fall_tree_big", "Fall_arcade",
    "Fall_gummy_bear", "Fall_ice_cream", "Fall_pinguin", "Fall_apple", "Fall_ghost",
    "Fall_disco",   "Fall_foot",     "Fall_robot",  "Fall_cell_tower",
};

template <size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, int32_t index) {
  return index >= 0 && size_t(index) < N ? table[size_t(index)] : std::string_view{};
}

}  // namespace

std::string_view HitSoundFor(EnemyTypeForChop kind) { return Lookup(kHitSounds, int32_t(kind)); }
std::string_view FallSoundFor(EnemyTypeForFall kind) { return Lookup(kFallSounds, int32_t(kind)); }

}  // namespace game
