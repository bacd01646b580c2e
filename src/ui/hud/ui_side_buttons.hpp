#pragma once
// The side buttons of the main screen that open the map, settings, shop, upgrade, forge and
// customization screens, with their three badges and the unlock counter. Nothing here is state of
// its own: the badges follow the save whenever an event says that it changed.
#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "ui/hud/ui_notification_number_enemy.hpp"

namespace game {

class UISideButtons : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::GameObject> notificationMap;       // a new enemy was unlocked
  engine::Ref<engine::GameObject> notificationQuests;    // a new item, a finished quest or new quests wait
  engine::Ref<engine::GameObject> notificationSettings;  // the settings have something new
  engine::Ref<UINotificationNumberEnemy> notificationEnemy;

  void UpdateData();
  void CheckSettingsNotification();
  void OnNewEnemy(bool forceShow);
  void OnEnemyUnlock(int toDestroy, int destroyed);
  void OnEnemyChange();
  void OnChainsawActivated();
  void OnChainsawDeactivated();

  // Bound to the buttons.
  void OpenMap();
  void OpenSettings();
  void OpenInApps();
  void OpenUpgradeUI();
  void OpenForgeUI();
  void OpenCustomizePopup();

 protected:
  void OnEnabled() override;
  void OnStarted() override;

 private:
  EventListeners listeners_{*this};
};

}  // namespace game
