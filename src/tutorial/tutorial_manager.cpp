/*
 * Builds the ordered list of tutorial steps once the data is loaded and leads the player through
 * it one step at a time. A timer locks the scene objects of the next unsaved step, waits, and then
 * runs the first eligible step, which becomes current and goes to the panel. The steps' callbacks
 * aim the pointer and fill the speech bubble. Finishing a step unlocks its objects, adds its id to
 * the save and can start the timer again, so the save's id list decides what comes next.
 */
#include "tutorial/tutorial_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {
namespace {

// The save holds these numbers, so renumbering the enum would change which steps an existing save
// counts as done.
constexpr int Id(TutorialStepEnum step) { return int(step); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

bool TutorialManager::InTutorialMode() {
  const TutorialManager* manager = Instance.get();
  return manager && manager->TutorialMode();
}

int TutorialManager::CurrentStep() {
  const TutorialManager* manager = Instance.get();
  return manager ? manager->CurStep() : 0;
}

void TutorialManager::OnCreated() { SetupSingleton(this, Instance, false); }

void TutorialManager::OnEnabled() {
  listeners_.Listen<&TutorialManager::SetupSteps>(EventManagerEnum::DATA_LOADED, this);
}

// ------------------------------------------------------------------ steps

void TutorialManager::SetupSteps() {
  const GameTranslations& texts = InstalledContent::Translations();
  using P = TutorialPosition;
  constexpr TutorialCharacterFace normal = TutorialCharacterFace::Normal;
  // Emptied first, so that a second DATA_LOADED rebuilds the list instead of doubling it. The
  // order of the entries below is the order of play.
  tutorialSteps.clear();
  tutorialSteps.emplace_back(Id(TutorialStepEnum::TAP_MORE_TIMES), false, true, false, P::Bottom, normal,
                             texts.t("tut.tap_more_times"), nullptr);
  tutorialSteps.emplace_back(Id(TutorialStepEnum::OPEN_UPGRADES), false, true, false, P::Top, normal,
                             texts.t("tut.open_upgrades"), [this](bool b) { OpenUpgradesCallback(b); });
  tutorialSteps.emplace_back(Id(TutorialStepEnum::FORGE_AXE), false, true, false, P::Top, normal,
                             texts.t("tut.forge_axe_info"), [this](bool b) { OpenForgeCallback(b); });
  tutorialSteps.emplace_back(Id(TutorialStepEnum::GOOD_LUCK), true, true, false, P::Top, normal,
                             texts.t("tut.good_luck"), [this](bool b) { GoodLuckCallback(b); });
  StartTimerForTutorialInit();
}

// Info steps are left out, since they do not decide whether the tutorial is still running.
int TutorialManager::CountedSteps() const {
  return int(std::count_if(tutorialSteps.begin(), tutorialSteps.end(), [](const TutorialStep& s) { return !s.info; }));
}

// Counts entries, not distinct ids, as the list is kept free of repeats by FinishStep.
int TutorialManager::FinishedSteps() const {
  const SaveData* save = DataManager::SaveInUse();
  return save ? int(save->tutorialStep.size()) : 0;
}

// Without a save no step counts as done.
bool TutorialManager::IsSaved(int id) const {
  const SaveData* save = DataManager::SaveInUse();
  return save && std::find(save->tutorialStep.begin(), save->tutorialStep.end(), id) != save->tutorialStep.end();
}

// The first unsaved step in list order that is not an info step, or null when none is left. The
// pointer leads into tutorialSteps and is invalid once SetupSteps rebuilds the list.
const TutorialStep* TutorialManager::GetNextStep() const {
  for (const TutorialStep& step : tutorialSteps)
    if (!step.info && !IsSaved(step.id)) return &step;
  return nullptr;
}

void TutorialManager::StartTimerForTutorialInit() {
  // With four counted steps and three saved ids, 3 < 4 keeps the mode on; a fourth id turns it off
  // and hides the panel. The timer starts in both cases.
  if (FinishedSteps() < CountedSteps()) {
    _tutorialMode = true;
  } else {
    _tutorialMode = false;
    if (TutorialController* panel = tutorialController.get()) panel->HideTutorial();
  }
  StartRoutine(TimerForNextStep(kStepDelaySeconds));
}

// Only schedules the next check after the given delay; unlike the overload without arguments it
// leaves the mode and the panel as they are.
void TutorialManager::StartTimerForTutorialInit(float timeoutForNextStep) {
  StartRoutine(TimerForNextStep(double(timeoutForNextStep)));
}

engine::Routine TutorialManager::TimerForNextStep(double seconds) {
  // The objects are locked before the wait, so they cannot be used in the pause before the step
  // appears.
  if (FinishedSteps() < CountedSteps())
    if (const TutorialStep* next = GetNextStep()) DisableObjects(next->id);
  co_await engine::WaitForSeconds(seconds);
  CheckTutorialSteps(false);
}

// Runs at most one step. An unsaved step that follows a passed one runs only if `autoContinue` is
// given or the passed step has its own autoContinue flag. For example, with the first step saved
// and its flag set, the second runs; with the flag clear, the second is passed over too, and the
// third is then judged by the second's flag.
void TutorialManager::CheckTutorialSteps(bool autoContinue) {
  const TutorialStep* lastPassed = nullptr;
  for (const TutorialStep& step : tutorialSteps) {
    const bool passedOver =
        step.info || IsSaved(step.id) || (lastPassed && !autoContinue && !lastPassed->autoContinue);
    if (!passedOver) {
      ExecuteTutorialStep(step);
      return;
    }
    lastPassed = &step;
  }
}

void TutorialManager::ExecuteTutorialStep(const TutorialStep& step) {
  // The step, mode and id are set before the panel's Setup, so that whatever Setup reaches already
  // sees the new step as current.
  _step = step;
  _tutorialMode = !step.info;
  _curStep = step.id;
  if (TutorialController* panel = tutorialController.get()) panel->Setup(step);
  // An info step with autoFinish is recorded as soon as it is shown; a later FinishStep finds the
  // id and adds no second one.
  if (step.info && step.autoFinish)
    if (SaveData* save = DataManager::SaveInUse(); save && !IsSaved(step.id)) save->tutorialStep.push_back(step.id);
}

void TutorialManager::FinishStep(bool continueWithNextStep) {
  if (TakenDown()) return;
  EnableObjects(_curStep);
  // Recorded before the timer restarts below, because the timer picks the next step from the saved
  // ids. This changes the record in memory only; nothing here writes it to disk.
  if (SaveData* save = DataManager::SaveInUse(); save && _step && !IsSaved(_step->id))
    save->tutorialStep.push_back(_step->id);
  HideTutorial();
  if (continueWithNextStep) StartTimerForTutorialInit();
}

// ------------------------------------------------------------------ actions

bool TutorialManager::PointAt(const engine::Ref<engine::GameObject>& target, std::string_view what) {
  if (TakenDown()) return false;
  // An object already marked for destruction counts as missing, although the reference still
  // reaches it.
  if (engine::GameObject* o = target.get(); o && !o->markedForDestruction()) {
    if (TutorialController* panel = tutorialController.get()) panel->MovePointer(o->transform().position());
    return true;
  }
  engine::Debug::LogError("tutorial step " + std::to_string(_curStep) + ": " + std::string(what) +
                          " is missing from the scene; the step ends");
  // Ending the step unlocks its objects and moves on, so a missing target cannot hold the player
  // in it. On false, callers must leave the panel alone, as the step may be over.
  FinishStep(true);
  return false;
}

// The first entry for the type wins; a type without an entry gives an empty reference, which
// PointAt treats as a missing target.
engine::Ref<engine::GameObject> TutorialManager::UpgradeTab(UpgradeType type) const {
  for (const TutUpgradePopupToggle& toggle : upgradePopupToggles)
    if (toggle.upgradeType == type) return toggle.categoryToggle;
  return nullptr;
}

engine::Ref<engine::GameObject> TutorialManager::UpgradeBuyButton(UpgradeType type) const {
  for (const TutUpgradePopupToggle& toggle : upgradePopupToggles)
    if (toggle.upgradeType == type) return toggle.upgradeButton;
  return nullptr;
}

void TutorialManager::OpenUpgradesCallback(bool /*nothing*/) {
  // A step that has already ended (its target was missing) is not pointed at again.
  if (IsSaved(Id(TutorialStepEnum::OPEN_UPGRADES))) return;
  if (!PointAt(upgradeMenu, "the upgrade button")) return;
  if (TutorialController* panel = tutorialController.get())
    panel->SetDescription(InstalledContent::Translations().t("tut.open_upgrades"), true);
}

void TutorialManager::OpenForgeCallback(bool /*nothing*/) {
  if (IsSaved(Id(TutorialStepEnum::FORGE_AXE))) return;
  // With the forge already open there is no need to point at its menu button, so the open screen
  // takes over the guidance.
  if (PopupManager* popups = PopupManager::Instance.get())
    if (UIPopupForge* forge = popups->forgePopup.get(); forge && forge->gameObject().activeSelf()) {
      forge->CheckTutorial();
      return;
    }
  if (!PointAt(forgeMenu, "the forge button")) return;
  if (TutorialController* panel = tutorialController.get())
    panel->SetDescription(InstalledContent::Translations().t("tut.forge_axe_info"), true);
}

void TutorialManager::GoodLuckCallback(bool /*nothing*/) {
  if (TutorialController* panel = tutorialController.get()) {
    panel->ShowTutorial();
    panel->HidePointer();
    panel->SetDescription(InstalledContent::Translations().t("tut.good_luck"), true);
  }
  // Cleared before the unlock below, which the enemy manager refuses during the tutorial.
  _tutorialMode = false;
  StartRoutine(HideGrolmSpeaking());
  if (EnemyManager* enemies = EnemyManager::Instance.get()) enemies->CheckUnlockNewEnemy(0, 0, true);
}

engine::Routine TutorialManager::HideGrolmSpeaking() {
  co_await engine::WaitForSeconds(kGoodLuckSeconds);
  // FinishStep acts on whichever step is current when the wait ends, not on one remembered from
  // its start.
  FinishStep(true);
  if (TutorialController* panel = tutorialController.get()) panel->HideDescription();
}

void TutorialManager::TapOnTreeCallback(bool /*nothing*/) { HidePointer(); }
void TutorialManager::FirstVoidStepCallback(bool /*nothing*/) { HidePointer(); }

void TutorialManager::ShowTutorial() {
  if (TutorialController* panel = tutorialController.get()) panel->ShowTutorial();
}

void TutorialManager::HideTutorial() {
  if (TutorialController* panel = tutorialController.get()) panel->HideTutorial();
}

void TutorialManager::HidePointer() {
  if (TutorialController* panel = tutorialController.get()) panel->HidePointer();
}

// Nothing starts it; kept with the scene's two drag positions.
engine::Routine TutorialManager::StartDragAnimation() {
  while (true) {
    TutorialController* panel = tutorialController.get();
    engine::GameObject* pointer = panel ? panel->pointerUI.get() : nullptr;
    if (!pointer) co_return;
    pointer->transform().SetPosition(dragPosition1);
    co_await engine::WaitForSeconds(1.5);
    while (true) {
      pointer = panel->pointerUI.get();
      if (!pointer) co_return;
      const engine::Vector3 at = pointer->transform().position();
      const engine::Vector3 to = dragPosition2 - at;
      const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
      if (distance < 0.1f) break;
      const float stepLength = std::min(distance, float(2 * engine::Time::deltaTime()));
      pointer->transform().SetPosition(at + to * (stepLength / distance));
      co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.7);
    co_await engine::WaitForSeconds(1.5);
  }
}

// ------------------------------------------------------------------ scene objects

void TutorialManager::DisableObjects(int step) { SetObjectsEnabled(step, false); }
void TutorialManager::EnableObjects(int step) { SetObjectsEnabled(step, true); }

// Uses the first entry for the step; a step without one changes nothing, and empty references are
// skipped. Enabling does not restore an earlier state: an object that was hidden before the step
// is shown after it.
void TutorialManager::SetObjectsEnabled(int step, bool enabled) {
  const auto entry = std::find_if(tutorialObjects.begin(), tutorialObjects.end(),
                                  [step](const TutorialObjects& o) { return Id(o.step) == step; });
  if (entry == tutorialObjects.end()) return;
  for (const engine::Ref<engine::GameObject>& object : entry->objectsToDisable) SetShown(object, enabled);
  for (const engine::Ref<engine::Button>& b : entry->buttonsToDisable)
    if (engine::Button* button = b.get()) button->interactable = enabled;
  for (const engine::Ref<engine::BoxCollider2D>& c : entry->collidersToDisable)
    if (engine::BoxCollider2D* collider = c.get()) collider->SetEnabled(enabled);
}

}  // namespace game
