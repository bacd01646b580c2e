#include "screens/upgrades/ui_popup_upgrade.hpp"

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "core/seams.hpp"
#include "data/game_translations.hpp"
#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"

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
  ActivateMenu(UpgradeType::MinDamage);
  CheckTutorial();
  SoundManager::Post(&SoundManager::UI_upgrades_open, gameObject());
}

void UIPopupUpgrade::OnDisabled() {
  if (Seams().tutorial.CurStep() != kTutorialStep) return;
  const bool stepLeftUndone = LevelOf(UpgradeType::MinDamage) < kTutorialLevels || LevelOf(UpgradeType::MaxDamage) < kTutorialLevels;
  if (stepLeftUndone) Seams().tutorial.OpenUpgradesCallback(false);
}

void UIPopupUpgrade::ActivateMenu(UpgradeType type) {
  SoundManager::Post(&SoundManager::UI_upgrades_switch, gameObject());
  ResetAllMenus();
  for (const UpgradeMenu& menu : upgradesMenuList) {
    if (menu.type != type) continue;
    if (engine::Animator* animator = menu.animator.get()) animator->SetTrigger(AnimationHash::IsActive);
    if (engine::GameObject* content = menu.contentObject.get()) content->SetActive(true);
    if (engine::Label* title = categoryNameText.get()) title->SetText(InstalledContent::Translations().t(menu.categoryKey + ".text"));
    break;
  }
}

void UIPopupUpgrade::ResetAllMenus() {
  for (const UpgradeMenu& menu : upgradesMenuList) {
    if (engine::Animator* animator = menu.animator.get()) animator->ResetTrigger(AnimationHash::IsActive);
    if (engine::GameObject* content = menu.contentObject.get()) content->SetActive(false);
  }
}

void UIPopupUpgrade::CheckTutorial() {
  // The damage panel's disabling calls in while the screen itself is being hidden at the end of
  // the step; finishing the step again then would schedule the next step twice and close a hidden
  // screen.
  if (!gameObject().activeInHierarchy()) return;
  if (Seams().tutorial.CurStep() != kTutorialStep) return;
  Seams().tutorial.HidePointer();
  const GameTranslations& texts = InstalledContent::Translations();
  const auto lead = [&](const char* key, UpgradeType type) {
    // The text is looked up only when there is a panel to show it.
    if (Seams().tutorialPanel.ShowTopDescription) Seams().tutorialPanel.ShowTopDescription(texts.t(key));
    StartRoutine(DelayUpgradeTutorial(type));
  };
  if (LevelOf(UpgradeType::MinDamage) < kTutorialLevels) {
    lead("tut.upgrade_min_axe", UpgradeType::MinDamage);
  } else if (LevelOf(UpgradeType::MaxDamage) < kTutorialLevels) {
    lead("tut.upgrade_max_axe", UpgradeType::MaxDamage);
  } else {
    Seams().tutorial.FinishStep(true);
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
  Seams().tutorialPanel.PointAtTab(type);
}

}  // namespace game
