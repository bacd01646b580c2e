#pragma once
// The currency bar: the player's coins and gems, redrawn whenever the wallet changes, and a bump of
// the coin counter each time coins arrive.
#include "core/event_listeners.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UITopHud : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Animator> animatorSoft;
  engine::Ref<engine::Label> textSoft, textHard;

  void UpdateData();
  void SoftAnimation();
  void OpenInApps();

 protected:
  void OnEnabled() override;

 private:
  EventListeners listeners_{*this};
};

}  // namespace game
