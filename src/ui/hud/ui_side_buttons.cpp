#include "ui/hud/ui_side_buttons.hpp"

#include <algorithm>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/hooks/tutorial_hook.hpp"
#include "ui/hud/show_popup.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

using Listener = EventBroker::EventCallback<>;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Subscribes (or removes) every listener, in the order the widget listens.
void Subscribe(UISideButtons* self, bool on) {
  auto plain = [on](EventManagerEnum id, Listener listener) {
    if (on) {
      EventBroker::RegisterEvent(id, listener);
    } else {
      EventBroker::UnregisterEvent(id, listener);
    }
  };
  const auto newEnemy = EventBroker::EventCallback<bool>::Of<&UISideButtons::OnNewEnemy>(self);
  const auto unlock = EventBroker::EventCallback<int, int>::Of<&UISideButtons::OnEnemyUnlock>(self);
  plain(EventManagerEnum::DATA_LOADED, Listener::Of<&UISideButtons::UpdateData>(self));
  if (on) {
    EventBroker::RegisterEvent<bool>(EventManagerEnum::NEW_ENEMY, newEnemy);
    EventBroker::RegisterEvent<int, int>(EventManagerEnum::ENEMY_TO_UNLOCK, unlock);
  } else {
    EventBroker::UnregisterEvent<bool>(EventManagerEnum::NEW_ENEMY, newEnemy);
    EventBroker::UnregisterEvent<int, int>(EventManagerEnum::ENEMY_TO_UNLOCK, unlock);
  }
  plain(EventManagerEnum::ENEMY_CHANGE, Listener::Of<&UISideButtons::OnEnemyChange>(self));
  plain(EventManagerEnum::CHAINSAW_ACTIVATED, Listener::Of<&UISideButtons::OnChainsawActivated>(self));
  plain(EventManagerEnum::CHAINSAW_DEACTIVATED, Listener::Of<&UISideButtons::OnChainsawDeactivated>(self));
  plain(EventManagerEnum::QUEST_FINISHED, Listener::Of<&UISideButtons::UpdateData>(self));
  plain(EventManagerEnum::EQUIPED_ITEM, Listener::Of<&UISideButtons::UpdateData>(self));
  plain(EventManagerEnum::SETTINGS_CHANGED, Listener::Of<&UISideButtons::UpdateData>(self));
}

PopupManager* Popups() { return PopupManager::Instance.get(); }

}  // namespace

void UISideButtons::OnEnabled() { Subscribe(this, true); }
void UISideButtons::OnDisabled() { Subscribe(this, false); }

void UISideButtons::OnStarted() {
  SetShown(notificationMap, false);
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Hide();
}

void UISideButtons::UpdateData() {
  const SaveData* inUse = DataManager::SaveInUse();
  if (!inUse) return;
  const SaveData& save = *inUse;
  const bool newItem = std::any_of(save.acquiredCustomizeItems.begin(), save.acquiredCustomizeItems.end(),
                                   [](const CustomizeItemSaveData& item) { return item.isNew; });
  SetShown(notificationQuests, newItem || save.questSaveData.finished);
  CheckSettingsNotification();
}

void UISideButtons::CheckSettingsNotification() {
  const SaveData* inUse = DataManager::SaveInUse();
  if (!inUse) return;
  const SaveData& save = *inUse;
  const int unlockAt = InstalledContent::Settings().questsFeatureUnlock;
  const bool seen = save.persistentData && save.persistentData->showedSettingsNotifications;
  // Compared in 64 bits: the content's level may be the largest int.
  SetShown(notificationSettings, int64_t(save.level) >= int64_t(unlockAt) + 1 && !seen);
}

void UISideButtons::OnNewEnemy(bool forceShow) {
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Close();
  SetShown(notificationMap, !TutorialHook::TutorialMode() || forceShow);
  CheckSettingsNotification();
}

void UISideButtons::OnEnemyUnlock(int toDestroy, int destroyed) {
  UINotificationNumberEnemy* counter = notificationEnemy.get();
  if (!counter) return;
  if (destroyed < 1) {
    counter->Hide();
  } else {
    counter->Setup(int(int64_t(toDestroy) - int64_t(destroyed)));
  }
}

void UISideButtons::OnEnemyChange() {
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Close();
}

void UISideButtons::OnChainsawActivated() {
  if (UINotificationNumberEnemy* counter = notificationEnemy.get()) counter->Hide();
}

void UISideButtons::OnChainsawDeactivated() {
  EnemyManager* enemies = EnemyManager::Instance.get();
  const SaveData* save = DataManager::SaveInUse();
  if (!enemies || !save || !enemies->ActiveEnemy()) return;
  enemies->CheckUnlockNewEnemy(save->curLevel, enemies->ActiveEnemy()->DestroyToUnlockNext(), false);
}

void UISideButtons::OpenMap() {
  if (PopupManager* popups = Popups()) ShowPopup(popups->mapPopup);
  SetShown(notificationMap, false);
}

void UISideButtons::OpenSettings() {
  if (PopupManager* popups = Popups()) ShowPopup(popups->settingsPopup);
}

void UISideButtons::OpenInApps() {
  if (PopupManager* popups = Popups()) ShowPopup(popups->shopPopup);
}

void UISideButtons::OpenUpgradeUI() {
  if (PopupManager* popups = Popups()) ShowPopup(popups->upgradePopup);
}

void UISideButtons::OpenForgeUI() {
  if (PopupManager* popups = Popups()) ShowPopup(popups->forgePopup);
}

void UISideButtons::OpenCustomizePopup() {
  if (PopupManager* popups = Popups()) ShowPopup(popups->customizePopup);
}

}  // namespace game
