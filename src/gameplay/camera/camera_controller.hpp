#pragma once
// The game screen's camera: drives the camera's animation state machine. While the upgrade screen
// is open the bool `Upgrade` is set (the scene moves the view so the hero and the enemy stay in
// sight beside the screen); `OnChop` sets the trigger `Chop` (a short shake of the view), bound in
// the scene to the hero's swing hit as the animation event "OnChop".
#include "core/event_listeners.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

class CameraController : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Animator> animator;

  void OnChop();

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void OnUpgradeOpen();
  void OnUpgradeClose();

  EventListeners listeners_{*this};
};

}  // namespace game
