/*
 * Turns game events into the state of three badges and the unlock counter, and button presses into
 * popups. The quest and settings badges are recomputed from the save on each update, so a repeated
 * event does no harm. The map badge is not derived from the save: a new-enemy event sets it, and
 * the start of the component or opening the map clears it. The counter is fed by ENEMY_TO_UNLOCK
 * and taken down by the enemy and chainsaw events.
 */
#include "ui/hud/ui_side_buttons.hpp"

#include <algorithm>

#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Null while no manager exists. Callers test only the manager, since PopupManager::Show itself
// ignores an empty slot.
PopupManager* Popups() { return PopupManager::Instance.get(); }

}  // namespace

// The types after a handler name the arguments its event carries and match the handler's
// parameters. Nothing is refreshed on enabling; the badges wait for the first event.
void UISideButtons::OnEnabled() {
  listeners_.Listen<&UISideButtons::UpdateData>(EventManagerEnum::DATA_LOADED, this);
  listeners_.Listen<&UISideButtons::OnNewEnemy, bool>(EventManagerEnum::NEW_ENEMY, this);
  listeners_.Listen<&UISideButtons::OnEnemyUnlock, int, int>(EventManagerEnum::ENEMY_TO_UNLOCK, this);
  listeners_.Listen<&UISideButtons::OnEnemyChange>(EventManagerEnum::ENEMY_CHANGE, this);
  listeners_.Listen<&UISideButtons::OnChainsawActivated>(EventManagerEnum::CHAINSAW_ACTIVATED, this);
  listeners_.Listen<&UISideButtons::OnChainsawDeactivated>(EventManagerEnum::CHAINSAW_DEACTIVATED, this);
  listeners_.Listen<&UISideButtons::UpdateData>(EventManagerEnum::QUEST_FINISHED, this);
  listeners_.Listen<&UISideButtons::UpdateData>(EventManagerEnum::EQUIPED_ITEM, this);
  listeners_.Listen<&UISideButtons::UpdateData>(EventManagerEnum::SETTINGS_CHANGED, this);
}

void UISideButtons::OnStarted() {
  // The map badge and the counter are driven by events alone, so both start hidden however the
  // scene left them.
  SetShown(notificationMap, false);
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Hide();
}

void UISideButtons::UpdateData() {
  const SaveData* inUse = DataManager::SaveInUse();
  if (!inUse) return;
  const SaveData& save = *inUse;
  const bool newItem = std::any_of(save.acquiredCustomizeItems.begin(), save.acquiredCustomizeItems.end(),
                                   [](const CustomizeItemSaveData& item) { return item.isNew; });
  // The badge also stays up for the quests just opened until the customization screen was seen.
  SetShown(notificationQuests, newItem || save.questSaveData.finished || save.questsFeatureUnlocked);
  CheckSettingsNotification();
}

void UISideButtons::CheckSettingsNotification() {
  const SaveData* inUse = DataManager::SaveInUse();
  if (!inUse) return;
  const SaveData& save = *inUse;
  const int unlockAt = InstalledContent::Settings().questsFeatureUnlock;
  // A save without persistent data counts as not seen. With an unlock level of 5, the badge shows
  // from level 6 on, until the flag is set.
  const bool seen = save.persistentData && save.persistentData->showedSettingsNotifications;
  // Compared in 64 bits: the content's level may be the largest int.
  SetShown(notificationSettings, int64_t(save.level) >= int64_t(unlockAt) + 1 && !seen);
}

void UISideButtons::OnNewEnemy(bool forceShow) {
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Close();
  // During the tutorial an unforced event also takes down a badge that is already up.
  SetShown(notificationMap, !TutorialManager::InTutorialMode() || forceShow);
  CheckSettingsNotification();
}

void UISideButtons::OnEnemyUnlock(int toDestroy, int destroyed) {
  UINotificationNumberEnemy* counter = notificationEnemy.get();
  if (!counter) return;
  // Before the first kill the counter disappears at once, without its close animation. After that
  // it shows the kills left: 10 to destroy with 3 destroyed gives 7.
  if (destroyed < 1) {
    counter->Hide();
  } else {
    // Subtracted in 64 bits, so that the difference itself cannot overflow an int.
    counter->Setup(int(int64_t(toDestroy) - int64_t(destroyed)));
  }
}

void UISideButtons::OnEnemyChange() {
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Close();
}

// Hides at once, where an enemy change lets the close animation play.
void UISideButtons::OnChainsawActivated() {
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Hide();
}

void UISideButtons::OnChainsawDeactivated() {
  EnemyManager* enemies = EnemyManager::Instance.get();
  const SaveData* save = DataManager::SaveInUse();
  if (!enemies || !save || !enemies->ActiveEnemy()) return;
  // Nothing here remembers what the counter showed before the chainsaw hid it, so the enemy
  // manager runs its unlock check again with the saved level and the active enemy's target.
  enemies->CheckUnlockNewEnemy(save->curLevel, enemies->ActiveEnemy()->DestroyToUnlockNext(), false);
}

void UISideButtons::OpenMap() {
  if (PopupManager* popups = Popups()) PopupManager::Show(popups->mapPopup);
  // Opening the map counts as having noticed the new enemy. The badge goes down even when there is
  // no manager to open the popup.
  SetShown(notificationMap, false);
}

void UISideButtons::OpenSettings() {
  if (PopupManager* popups = Popups()) PopupManager::Show(popups->settingsPopup);
}

void UISideButtons::OpenInApps() {
  if (PopupManager* popups = Popups()) PopupManager::Show(popups->shopPopup);
}

void UISideButtons::OpenUpgradeUI() {
  if (PopupManager* popups = Popups()) PopupManager::Show(popups->upgradePopup);
}

void UISideButtons::OpenForgeUI() {
  if (PopupManager* popups = Popups()) PopupManager::Show(popups->forgePopup);
}

void UISideButtons::OpenCustomizePopup() {
  if (PopupManager* popups = Popups()) PopupManager::Show(popups->customizePopup);
}

}  // namespace game
