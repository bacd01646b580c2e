#pragma once
// The upgrade screen: six category tabs, one category panel per tab and the open category's name.
// It always opens on the minimum-damage tab, tells the camera that it is open, and leads the player
// through the tutorial step that asks for three levels of each damage bound.
#include <string>
#include <vector>

#include "core/event_listeners.hpp"
#include "data/save/upgrade_type.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

// One tab, as the scene sets it up.
struct UpgradeMenu {
  UpgradeType type = UpgradeType::Fitness;
  engine::Ref<engine::Animator> animator;     // the tab's look; trigger "IsActive"
  engine::Ref<engine::GameObject> contentObject;  // holds the category's panel
  std::string categoryKey;                    // translation-key prefix of the category's name
};

class UIPopupUpgrade : public UIPopup {
 public:
  static constexpr double kPointerDelaySeconds = 0.5;

  // Set in the scene.
  std::vector<UpgradeMenu> upgradesMenuList;
  engine::Ref<engine::Label> categoryNameText;

  // Fires UPGRADE_OPEN, then opens.
  void Show() override;
  // Fires UPGRADE_CLOSE, then starts the close animation.
  void Close() override;

  // Bound to the six tab buttons in the scene.
  void ShowFitness() { ActivateMenu(UpgradeType::Fitness); }
  void ShowMinDamage() { ActivateMenu(UpgradeType::MinDamage); }
  void ShowMaxDamage() { ActivateMenu(UpgradeType::MaxDamage); }
  void ShowLuck() { ActivateMenu(UpgradeType::Luck); }
  void ShowBlacksmith() { ActivateMenu(UpgradeType::Blacksmith); }
  void ShowTrading() { ActivateMenu(UpgradeType::Trading); }

  void ActivateMenu(UpgradeType type);
  // Shows the open category's name in the current language.
  void UpdateCategoryName();
  void ResetAllMenus();
  // The screen's side of the damage-upgrade tutorial step; the panels call it too. Does nothing
  // while the screen is not shown.
  void CheckTutorial();
  engine::Routine DelayUpgradeTutorial(UpgradeType type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::string openCategoryKey_;
  EventListeners listeners_{*this};
};

}  // namespace game
