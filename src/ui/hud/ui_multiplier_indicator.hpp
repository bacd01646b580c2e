#pragma once
// A fill bar of a running bought multiplier: the share of its countdown still left. The hero shows
// it every frame while the countdown runs; an update that finds the countdown over hides it one
// frame later. The coin and the damage indicator differ only in the save fields they read.
#include <cstdint>

#include "core/event_listeners.hpp"
#include "data/save/save_data.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIMultiplierIndicator : public engine::Component {
 public:
  using SaveSeconds = int32_t SaveData::*;

  // Set in the scene.
  engine::Ref<engine::Image> progress;

  void UpdateData();
  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }

 protected:
  UIMultiplierIndicator(SaveSeconds countdown, SaveSeconds fullLength)
      : countdown_(countdown), fullLength_(fullLength) {}
  void OnEnabled() override;

 private:
  engine::Routine DelayHide();

  SaveSeconds countdown_;
  SaveSeconds fullLength_;
  EventListeners listeners_{*this};
};

}  // namespace game
