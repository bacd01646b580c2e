#pragma once
// The unlock counter: how many more kills unlock the next enemy. Hidden (inactive), shown (after
// Setup) or closing (after Close, still active until its close animation ends in "Hide").
#include "core/event_listeners.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UINotificationNumberEnemy : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Label> textCut;

  void Setup(int amount);
  void UpdateData();
  void Close();
  void Hide();

  int amount() const { return _amount; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  int _amount = 0;
  EventListeners listeners_{*this};
};

}  // namespace game
