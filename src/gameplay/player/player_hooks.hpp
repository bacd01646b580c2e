#pragma once
// Calls from the hero into parts of the game that come with later pieces of work. Each hook is
// empty until its owner fills it; every caller tests it, so an empty hook skips that step.
#include <functional>

namespace game {

// The hero's speech bubbles, the other half of the hero's component.
struct SpeechBubbleHook {
  static inline std::function<void(bool notGood)> axeNotGood;
  static inline std::function<void()> onUseless;
  static inline std::function<void()> onLanguageChange;
  // Draws the wait for the first bubble once the data is there.
  static inline std::function<void()> setRandomBubbleTimer;
  // The bubble timer's step of every frame.
  static inline std::function<void()> update;
};

// The HUD indicators of the running bought multipliers (UICoinsIndicator, UIDamageIndicator).
struct MultiplierIndicatorHook {
  static inline std::function<void()> showCoins;
  static inline std::function<void()> showDamage;
};

}  // namespace game
