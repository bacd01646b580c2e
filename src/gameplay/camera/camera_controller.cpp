/*
 * Turns an animation message and two broadcast events into parameters of the camera's animator.
 * Without an animator the handlers do nothing.
 */
#include "gameplay/camera/camera_controller.hpp"

#include "core/animation_hash.hpp"

namespace game {

void CameraController::OnCreated() { OnMessage("OnChop", [this] { OnChop(); }); }

void CameraController::OnEnabled() {
  listeners_.Listen<&CameraController::OnUpgradeOpen>(EventManagerEnum::UPGRADE_OPEN, this);
  listeners_.Listen<&CameraController::OnUpgradeClose>(EventManagerEnum::UPGRADE_CLOSE, this);
}

void CameraController::OnChop() {
  if (animator) animator->SetTrigger(AnimationHash::Chop);
}

void CameraController::OnUpgradeOpen() {
  // Unlike the trigger, the bool holds until the close event clears it.
  if (animator) animator->SetBool(AnimationHash::Upgrade, true);
}

void CameraController::OnUpgradeClose() {
  if (animator) animator->SetBool(AnimationHash::Upgrade, false);
}

}  // namespace game
