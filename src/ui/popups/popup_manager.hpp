#pragma once
// One reference to each popup of the game scene (and to the free-boost panel), so that any part of
// the game reaches a popup by its field. There is no stack or queue: popups are independent and may
// be open together.
//
// Most popups are built by later work; until a popup exists its class is only declared here and its
// reference stays empty, so every caller tests the reference before using it.
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "screens/forge/ui_popup_forge.hpp"

namespace game {

class UIPopupMap;
class UIPopupSettings;
class UIPopupShop;
class UIPopupCustomize;
class UIPopupCustomizeInfo;
class UIPopupMultipliers;
class UIPopupWelcomeBack;
class UIPopupReward;
class UIPopupQuestReward;
class UIPopupRate;
class UIPopupFeedback;
class UIPopupEnjoyingGame;
class UIPopupConfirmationDialog;
class UIPopupCauldron;
class UIPopupSoftReset;
class UIBoost;

class PopupManager : public engine::Component {
 public:
  static inline engine::Ref<PopupManager> Instance;

  // Set in the scene.
  engine::Ref<UIPopupMap> mapPopup;
  engine::Ref<UIPopupSettings> settingsPopup;
  engine::Ref<UIPopupUpgrade> upgradePopup;
  engine::Ref<UIPopupShop> shopPopup;
  engine::Ref<UIPopupForge> forgePopup;
  engine::Ref<UIPopupCustomize> customizePopup;
  engine::Ref<UIPopupCustomizeInfo> customizeInfoPopup;
  engine::Ref<UIPopupMultipliers> multipliersPopup;
  engine::Ref<UIPopupWelcomeBack> welcomeBackPopup;
  engine::Ref<UIPopupReward> rewardPopup;
  engine::Ref<UIPopupQuestReward> questRewardPopup;
  engine::Ref<UIPopupRate> ratePopup;
  engine::Ref<UIPopupFeedback> feedbackPopup;
  engine::Ref<UIPopupEnjoyingGame> enjoyingGamePopup;
  engine::Ref<UIPopupConfirmationDialog> confirmationDialogPopup;
  engine::Ref<UIPopupCauldron> cauldronPopup;
  engine::Ref<UIPopupSoftReset> softResetPopup;
  engine::Ref<UIBoost> uiBoost;  // the free-boost panel, not a popup

  // Whether any interface element is under the mouse.
  bool IsPointerOverUIObject() const;
  // On a touch device: exactly one finger down. Without touch support: always true.
  bool CheckTouches() const;

 protected:
  void OnCreated() override;
};

}  // namespace game
