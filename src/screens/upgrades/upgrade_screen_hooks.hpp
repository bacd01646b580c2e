#pragma once
// Calls from the upgrade screen into parts of the game that come with later pieces of work. Each
// hook is empty until its owner fills it; every caller tests it, so an empty hook skips that step.
#include <functional>
#include <string>

#include "data/save/upgrade_type.hpp"

namespace game {

// The tutorial's pointer and panel while the upgrade screen leads through the damage-upgrade step
// (TutorialManager and TutorialController).
struct UpgradeTutorialHook {
  static inline std::function<void()> hidePointer;
  // Anchors the tutorial panel at the top of the screen and shows the text in its box.
  static inline std::function<void(const std::string& text)> showTopHint;
  // Moves the pointer to the category's tab, or to the purchase button of its panel.
  static inline std::function<void(UpgradeType)> pointAtTab;
  static inline std::function<void(UpgradeType)> pointAtUpgradeButton;
  // The step was left before it was done: point at the upgrade side button again.
  static inline std::function<void(bool)> openUpgradesCallback;
};

}  // namespace game
