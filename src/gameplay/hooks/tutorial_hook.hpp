#pragma once
// What gameplay reads from and tells the tutorial. The tutorial manager comes with a later piece of
// work; until it fills these, there is no tutorial running: no mode, no step, nothing to finish.
#include <functional>

namespace game {

struct TutorialHook {
  static inline std::function<bool()> tutorialMode;
  static inline std::function<int()> curStep;
  // Finishes the running step; the argument asks to continue with the next one.
  static inline std::function<void(bool continueWithNext)> finishStep;

  static bool TutorialMode() { return tutorialMode && tutorialMode(); }
  // -1 while there is no tutorial.
  static int CurStep() { return curStep ? curStep() : -1; }
  static void FinishStep(bool continueWithNext) {
    if (finishStep) finishStep(continueWithNext);
  }
};

}  // namespace game
