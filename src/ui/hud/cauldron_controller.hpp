#pragma once
// The cauldron on the main screen: kills fill it in percent steps (GameManager::AddCauldron). Below
// 100 it shows the fill; when full it shows "ready", lights up and its button opens the cauldron's
// rewards screen.
#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class CauldronController : public engine::Component {
 public:
  static constexpr int kFull = 100;

  // Set in the scene.
  engine::Ref<engine::Label> textProgress;
  engine::Ref<engine::GameObject> fullIndicator;
  engine::Ref<engine::GameObject> button;

  // Redraws the widget from the save.
  void UpdateData();
  // The button: opens the rewards screen when the cauldron is full.
  void OnClick();

 protected:
  void OnEnabled() override;

 private:
  EventListeners listeners_{*this};
};

}  // namespace game
