/*
 * Switches between the category panels and steers the damage step of the tutorial. ActivateMenu
 * turns all panels off and then one on, while CheckTutorial reads both damage levels from the save
 * and either leads to the bound that still lacks levels or finishes the step and closes the
 * screen. The damage panels call CheckTutorial too, so it can run several times within one
 * opening.
 */
#include "screens/upgrades/ui_popup_upgrade.hpp"

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/game_translations.hpp"
#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace game {
namespace {

constexpr int kTutorialStep = UpgradeCategoryDetails::kDamageTutorialStep;
// A damage bound still needs tutorial levels while its stored level is below this.
constexpr int kTutorialLevels = UpgradeCategoryDetails::kDamageTutorialLevels;

int LevelOf(UpgradeType type) {
  const UpgradeSaveData* record = UpgradeHelper::GetUpgradeForType(type);
  return record ? record->level : 0;
}

}  // namespace

void UIPopupUpgrade::Show() {
  EventBroker::ExecuteEvent(EventManagerEnum::UPGRADE_OPEN);
  UIPopup::Show();
}

void UIPopupUpgrade::Close() {
  SoundManager::Post(&SoundManager::UI_upgrades_close, gameObject());
  EventBroker::ExecuteEvent(EventManagerEnum::UPGRADE_CLOSE);
  UIPopup::Close();
}

void UIPopupUpgrade::OnEnabled() {
  listeners_.Listen<&UIPopupUpgrade::UpdateCategoryName>(EventManagerEnum::LANGUAGE_CHANGED, this);
  // The tab is opened before the tutorial check, because DelayUpgradeTutorial looks at which panel
  // is active to decide whether a pointer is needed.
  ActivateMenu(UpgradeType::MinDamage);
  CheckTutorial();
  SoundManager::Post(&SoundManager::UI_upgrades_open, gameObject());
}

void UIPopupUpgrade::OnDisabled() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!tutorial || tutorial->CurStep() != kTutorialStep) return;
  // With both bounds at their levels the step ends normally and nothing is called; levels of 3 and
  // 2 still count as undone.
  const bool stepLeftUndone = LevelOf(UpgradeType::MinDamage) < kTutorialLevels || LevelOf(UpgradeType::MaxDamage) < kTutorialLevels;
  if (stepLeftUndone) tutorial->OpenUpgradesCallback(false);
}

void UIPopupUpgrade::ActivateMenu(UpgradeType type) {
  SoundManager::Post(&SoundManager::UI_upgrades_switch, gameObject());
  // Clearing first leaves at most one panel active, also when the open tab is tapped again.
  ResetAllMenus();
  for (const UpgradeMenu& menu : upgradesMenuList) {
    if (menu.type != type) continue;
    if (engine::Animator* animator = menu.animator.get()) animator->SetTrigger(AnimationHash::IsActive);
    if (engine::GameObject* content = menu.contentObject.get()) content->SetActive(true);
    openCategoryKey_ = menu.categoryKey;
    UpdateCategoryName();
    break;
  }
}

void UIPopupUpgrade::UpdateCategoryName() {
  engine::Label* title = categoryNameText.get();
  // A prefix "luck" looks up "luck.text"; before a tab has been opened there is no prefix, and the
  // title is left as it is.
  if (title && !openCategoryKey_.empty()) title->SetText(InstalledContent::Translations().t(openCategoryKey_ + ".text"));
}

void UIPopupUpgrade::ResetAllMenus() {
  for (const UpgradeMenu& menu : upgradesMenuList) {
    // Takes back a trigger the animator has not used yet, so a tab left quickly does not light up
    // afterwards.
    if (engine::Animator* animator = menu.animator.get()) animator->ResetTrigger(AnimationHash::IsActive);
    if (engine::GameObject* content = menu.contentObject.get()) content->SetActive(false);
  }
}

void UIPopupUpgrade::CheckTutorial() {
  // The damage panel's disabling calls in while the screen itself is being hidden at the end of
  // the step; finishing the step again then would schedule the next step twice and close a hidden
  // screen.
  if (!gameObject().activeInHierarchy()) return;
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!tutorial || tutorial->CurStep() != kTutorialStep) return;
  tutorial->HidePointer();
  // The description is set even when the right tab is already open; only the pointer is left to
  // the routine's decision.
  const auto lead = [&](const char* key, UpgradeType type) {
    if (TutorialController* panel = tutorial->tutorialController.get()) {
      panel->UpdatePosition(TutorialPosition::Top);
      panel->SetDescription(InstalledContent::Translations().t(key), false);
    }
    StartRoutine(DelayUpgradeTutorial(type));
  };
  // The minimum comes first: levels 1 and 0 lead to the minimum's tab, levels 3 and 1 to the
  // maximum's.
  if (LevelOf(UpgradeType::MinDamage) < kTutorialLevels) {
    lead("tut.upgrade_min_axe", UpgradeType::MinDamage);
  } else if (LevelOf(UpgradeType::MaxDamage) < kTutorialLevels) {
    lead("tut.upgrade_max_axe", UpgradeType::MaxDamage);
  } else {
    tutorial->FinishStep(true);
    Close();
  }
}

engine::Routine UIPopupUpgrade::DelayUpgradeTutorial(UpgradeType type) {
  for (const UpgradeMenu& menu : upgradesMenuList) {
    if (menu.type != type) continue;
    engine::GameObject* content = menu.contentObject.get();
    if (content && content->activeSelf()) co_return;  // the tab is open: its panel points on
    break;
  }
  co_await engine::WaitForSeconds(kPointerDelaySeconds);
  // Fetched only after the wait, as the manager may have gone in the meantime.
  TutorialManager* tutorial = TutorialManager::Instance.get();
  // Without its tab the step has ended: the screen goes as at the step's normal end.
  if (tutorial && !tutorial->PointAt(tutorial->UpgradeTab(type), "the upgrade screen's tab")) Close();
}

}  // namespace game
