#pragma once
// Calls from the forge into parts of the game that come with later pieces of work (the tutorial's
// panel and pointer). Each is empty until its owner fills it, and an empty hook skips that step.
#include <functional>
#include <string>

namespace game {

struct ForgeHooks {
  // The tutorial (TutorialManager and its panel).
  static inline std::function<void()> hideTutorial;
  static inline std::function<void()> hidePointer;
  // Anchors the tutorial panel at the top and shows the text in its box.
  static inline std::function<void(const std::string& text)> showTopDescription;
  // Moves the pointer onto the forge button of the popup.
  static inline std::function<void()> pointAtForgeButton;
  static inline std::function<void()> startTimerForTutorialInit;
  // Points at the forge side button again (the argument as the tutorial expects it).
  static inline std::function<void(bool)> openForgeCallback;

  static void Call(const std::function<void()>& hook) {
    if (hook) hook();
  }
};

}  // namespace game
