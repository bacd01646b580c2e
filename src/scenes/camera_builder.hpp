#pragma once
// The game screen's camera: a rig whose animations drive the engine's world camera. While the
// upgrade screen is open the view glides down, so the hero and the enemy stand in the band between
// the currency bar and the top of the upgrade panel; each hit of the hero's swing shakes it briefly.
// The interface canvases do not move with it.
//
//   Camera (Animator, CameraController)
//     View   posed by the base layer: Main (still), ToUpgrade 0.35 s, Upgrade, FromUpgrade 0.35 s
//       Shake  posed by the layer "Shake": Still, Chop 0.14 s; carries the WorldCamera
#include <memory>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "gameplay/camera/camera_controller.hpp"
#include "gameplay/player/player_controller.hpp"

namespace scenes {

// Where the view's centre sits while the upgrade screen is open (world units): the hero and the
// enemy then stand between the currency bar and the upgrade sheet (scenes/upgrade_popup_builder.hpp).
inline constexpr engine::Vector2 kUpgradeView{0, -7.1f};
inline constexpr float kUpgradeGlideSeconds = 0.35f;
inline constexpr float kChopShakeSeconds = 0.14f;

std::shared_ptr<const engine::AnimatorController> CameraAnimatorController();

// The camera rig under `parent`; the hero's swing hit ("Chop") is relayed to its OnChop.
game::CameraController* BuildCamera(engine::Engine& engine, engine::GameObject* parent, game::PlayerController* hero);

}  // namespace scenes
