#pragma once
// What the two self-closing panels of the main screen share: a countdown in real time with its
// seconds and fill bar, and the three ways out (with the sound, without it on a reset, and at once
// after a payment). Closing fires AD_TEASER_CLOSE at its start, so the teaser scheduler can plan
// the next offer while the close animation still plays; the panel counts as active until Hide.
#include "core/event_listeners.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UITeaserPanel : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Image> timerFill;
  engine::Ref<engine::Animator> animator;  // trigger Close; its close animation ends in Hide

  bool IsActive() const { return gameObject().activeSelf(); }
  float TimeLeft() const { return _timer; }

  // Posts Ad_disappear, then closes as CloseNoSound does.
  void Close();
  // Fires AD_TEASER_CLOSE, then plays the close animation.
  void CloseNoSound();
  // Deactivates the panel, which stops its countdown and its listeners.
  void Hide() { gameObject().SetActive(false); }

 protected:
  void OnEnabled() override;
  // Activates the panel and counts `time` seconds down; a negative time (or NaN) counts as 0, so
  // the panel still closes through its countdown one frame later.
  void Open(float time);
  // AD_TEASER_CLOSE at once, the panel hidden one frame later: no animation, no sound.
  engine::Routine CloseDirectly();

  EventListeners listeners_{*this};

 private:
  engine::Routine Countdown();
  void UpdateTimer();

  engine::RoutineHandle countdown_;
  float _timer = 0;
  float _time = 0;
};

}  // namespace game
