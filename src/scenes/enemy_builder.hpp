#pragma once
// The enemies of the game scene: one template per content enemy id (its picture, its hit and fall
// kinds, its animator), the enemy manager with its container, the health bar on the interface and
// the floating hit-point numbers.
#include <memory>
#include <span>
#include <string_view>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "gameplay/enemy/enemy_info.hpp"
#include "gameplay/enemy/enemy_manager.hpp"

namespace scenes {

// How one enemy id looks and sounds. The pictures are shared: an id without a picture of its own
// wears a near one, tinted and sized to tell it apart.
struct EnemyLook {
  int id;
  std::string_view picture;  // under Images/Enemies/
  game::EnemyTypeForChop chop;
  game::EnemyTypeForFall fall;
  game::EnemyType kind;
  engine::Color tint;
  float height;  // world units
};

// Indexed by the built-in content's enemy id (0 to 23).
std::span<const EnemyLook> EnemyLooks();

// Enemy clips: Idle 2.0 s (loops, a slow sway); Hit 0.2 s (a shake, back to Idle at its end);
// Destroy 0.5 s (the fall), ending in the event "Hide". Triggers "Hit" and "Destroyed".
std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController();
// A fallen enemy's chips: Burst 0.8 s (they fly apart and fade); the enemy manager removes them.
std::shared_ptr<const engine::AnimatorController> ChipsAnimatorController();
engine::Prefab DestroyParticleTemplate(const EnemyLook& look, const engine::Sprite& picture);
// The floating number: Show 0.8 s (rises and fades), ending in the event "Hide".
std::shared_ptr<const engine::AnimatorController> HitpointAnimatorController();

game::EnemyInfo EnemyInfoFor(engine::Engine& engine, const EnemyLook& look);
// Copies go under `layer`, a rectangle on the interface canvas.
engine::Prefab HitpointIndicatorTemplate(engine::GameObject* layer);

// Where the enemy stands, in world units (right of the hero, on the same ground line).
inline constexpr engine::Vector2 kEnemyPosition{1.9f, -1.1f};

// The enemy manager under `parent`, its health bar on `canvas`.
game::EnemyManager* BuildEnemies(engine::Engine& engine, engine::GameObject* parent, engine::GameObject* canvas);

}  // namespace scenes
