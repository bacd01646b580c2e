#pragma once
// The chainsaw pickup of the main screen: a round chainsaw badge with its caption, tapped to take
// the chainsaw, and the collected badge that replaces it until the pickup leaves. It lies on the
// ground below the hero and the enemy, between the lower side buttons, in easy reach of a thumb;
// the upgrade sheet covers it while open. Hidden until the game loop shows it.
//
//   Appear   0.3 s  pops in from nothing, a little past full size
//   Idle     1.0 s  loops; a gentle pulse and rock that draws the eye
//   Closing  0.25 s shrinks away; ends with "Hide"
#include <memory>

#include "engine/animator.hpp"
#include "scenes/game_scene.hpp"

namespace scenes {

inline constexpr float kPickupAppearSeconds = 0.3f;
inline constexpr float kPickupCloseSeconds = 0.25f;

std::shared_ptr<const engine::AnimatorController> ChainsawPickupController();

// Builds the pickup on the interface canvas and hands it to the game loop.
void BuildChainsawPickup(engine::Engine& engine, const GameSceneParts& parts);

}  // namespace scenes
