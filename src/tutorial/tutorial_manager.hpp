#pragma once
// Leads a first-time player through four steps: chop until the wallet holds 499 coins, raise both
// damage bounds to level 3, forge a first axe, and a farewell. The ids of finished steps live in
// the save; each pending step starts 1.5 s (game time) after the data is loaded or the previous
// step finished, and the scene objects it lists are off from then until it finishes. What ends
// steps 1 to 3 is seen by the gameplay and the screens, which call in here.
#include <optional>
#include <string_view>
#include <vector>

#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "tutorial/tutorial_step.hpp"

namespace game {

class TutorialManager : public engine::Component {
 public:
  static inline engine::Ref<TutorialManager> Instance;

  static constexpr double kStepDelaySeconds = 1.5;
  static constexpr double kGoodLuckSeconds = 5;
  static constexpr double kFirstStepCoins = 499;

  // Set in the scene.
  engine::Ref<TutorialController> tutorialController;
  std::vector<TutorialObjects> tutorialObjects;
  engine::Ref<engine::GameObject> upgradeMenu, forgeMenu;  // the side buttons of steps 2 and 3
  std::vector<TutUpgradePopupToggle> upgradePopupToggles;
  engine::Ref<engine::GameObject> forgePopupButton;
  engine::Vector3 dragPosition1{}, dragPosition2{};

  // Built on every DATA_LOADED.
  std::vector<TutorialStep> tutorialSteps;

  // While the scene is taken down (a reload, the quit) no step runs: the screens' disable hooks,
  // which then run too, find no step to react to, as their scene's end is no move of the player.
  bool TutorialMode() const { return _tutorialMode && !TakenDown(); }
  // The id of the step started last; 0 until one starts in this scene.
  int CurStep() const { return TakenDown() ? 0 : _curStep; }
  // The same, read through the instance: false and 0 while the scene has none.
  static bool InTutorialMode();
  static int CurrentStep();

  void SetupSteps();
  // Counts the finished steps again and schedules the next pending one.
  void StartTimerForTutorialInit();
  // Schedules the next pending step after `timeoutForNextStep` seconds, counting nothing.
  void StartTimerForTutorialInit(float timeoutForNextStep);
  void FinishStep(bool continueWithNextStep);

  // The actions of steps 2, 3 and 4; the screens call the first two again (with false) when the
  // player leaves them before the step is done.
  void OpenUpgradesCallback(bool nothing);
  void OpenForgeCallback(bool nothing);
  void GoodLuckCallback(bool nothing);
  void TapOnTreeCallback(bool nothing);
  void FirstVoidStepCallback(bool nothing);

  void ShowTutorial();
  void HideTutorial();
  void HidePointer();

  // Moves the pointer onto `target`. A target missing from the scene would leave the player
  // unable to do what the step asks, behind the objects it switched off: that is logged and the
  // running step ends instead (returns false).
  bool PointAt(const engine::Ref<engine::GameObject>& target, std::string_view what);
  // The upgrade screen's tab or buy button of `type`, as the scene lists them.
  engine::Ref<engine::GameObject> UpgradeTab(UpgradeType type) const;
  engine::Ref<engine::GameObject> UpgradeBuyButton(UpgradeType type) const;

  void CheckTutorialSteps(bool autoContinue);
  void ExecuteTutorialStep(const TutorialStep& step);
  void DisableObjects(int step);
  void EnableObjects(int step);
  // The first step, in list order, that counts and is not saved as finished.
  const TutorialStep* GetNextStep() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  engine::Routine TimerForNextStep(double seconds);
  engine::Routine HideGrolmSpeaking();
  engine::Routine StartDragAnimation();
  void SetObjectsEnabled(int step, bool enabled);
  int CountedSteps() const;
  int FinishedSteps() const;
  bool IsSaved(int id) const;
  bool TakenDown() const { return gameObject().markedForDestruction(); }

  bool _tutorialMode = false;
  int _curStep = 0;
  std::optional<TutorialStep> _step;
  EventListeners listeners_{*this};
};

}  // namespace game
