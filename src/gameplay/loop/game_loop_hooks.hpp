#pragma once
// Calls from the game loop into parts of the game that come with later pieces of work. Each hook is
// empty until its owner fills it; every caller tests it, so an empty hook skips that step.
#include <functional>

namespace game {

// The chainsaw pickup of the game screen (ChainsawController).
struct ChainsawPickupHook {
  static inline std::function<void()> show;
};

// The cauldron widget of the main screen (CauldronController) and the cauldron rewards screen.
struct CauldronHook {
  // Redraws the widget.
  static inline std::function<void()> updateData;
  // The rewards that follow a claim-all of the cauldron screen.
  static inline std::function<void(bool claimAll)> addFreeUpgrades;
  static inline std::function<void()> addMaxIdleTime;
};

// The popups the loop waits for or opens, until they are built.
struct LoopPopupHook {
  // Whether the reward popup is open; empty while there is no reward popup.
  static inline std::function<bool()> rewardPopupActive;
  // The welcome-back screen: the reward, the seconds away it stands for, and whether a bought
  // multiplier pays it.
  static inline std::function<void(double reward, float seconds, bool warp)> welcomeBackSetup;
  static inline std::function<void()> showEnjoyingGame;
};

// The sound bank's ambience of the environment shown (SoundManager.PlayAmbienceMain).
struct AmbienceHook {
  static inline std::function<void()> playAmbienceMain;
};

}  // namespace game
