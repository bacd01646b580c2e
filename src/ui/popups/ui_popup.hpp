#pragma once
// The base of every popup. One protocol for all of them: `Show` activates the popup and lets its
// open animation play, `Close` starts the close animation, and `Hide` (at the end of that animation,
// or called directly) deactivates it. While a popup animates the target frame rate is raised to 60;
// afterwards the player's own frame-rate setting is restored.
//
// The popup's open animation ends with the event "Shown"; its close animation is started by the
// trigger "Close" and ends in `UIAnimationHelper`'s "Hide".
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

class UIPopup : public engine::Component {
 public:
  static constexpr int kAnimatingFrameRate = 60;
  // The states of every popup's animation that a second Show cares about.
  static constexpr const char* kOpenState = "Open";
  static constexpr const char* kClosingState = "Closing";

  // Set in the scene; when left empty, the animator on the popup's own object is taken.
  engine::Ref<engine::Animator> _animator;

  virtual void Show();
  // End of the open animation.
  virtual void Shown();
  virtual void PlayOpenSound() {}
  virtual void Hide();
  // Starts the close animation; a popup without an animator has none to wait for and hides at once.
  virtual void Close();

  bool IsOpen() const { return _open; }

 protected:
  // Takes the animator and listens for "Shown"; a popup that overrides it calls this one first.
  void OnCreated() override;

  bool _triggerCloseEvent = true;

  // For a popup whose Close does something of its own (a sound, the music): true for the first
  // Close of an opening, false for one more while that close animation plays.
  bool TakeClose();

 private:
  void ReturnToOpen();
  // A popup that is closing takes no taps: a second tap would land on a screen already answered
  // (another level of the shrinking map, the other answer of a question).
  void TakeTaps(bool takes);

  bool _open = false;
  bool _closeTaken = false;
};

// Sits on a popup's animated object and relays the end of the close animation to the popup.
class UIAnimationHelper : public engine::Component {
 public:
  engine::Ref<UIPopup> popup;  // set in the scene

  void Hide();

 protected:
  void OnCreated() override;
};

}  // namespace game
