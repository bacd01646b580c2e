#pragma once
// One reference to each popup of the game scene (and to the free-boost panel), so that any part of
// the game reaches a popup by its field. There is no stack or queue: popups are independent and may
// be open together.
//
// The popups' classes are only declared here: the registry never depends on the screens. A slot
// is empty until the scene files a popup in it (a small test scene files only some), so every
// caller tests the slot before using it.
#include <type_traits>

#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "ui/popups/popup_ref.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupMap;
class UIPopupSettings;
class UIPopupUpgrade;
class UIPopupShop;
class UIPopupForge;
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

  // Filed by the scene's builders.
  PopupRef<UIPopupMap> mapPopup;
  PopupRef<UIPopupSettings> settingsPopup;
  PopupRef<UIPopupUpgrade> upgradePopup;
  PopupRef<UIPopupShop> shopPopup;
  PopupRef<UIPopupForge> forgePopup;
  PopupRef<UIPopupCustomize> customizePopup;
  PopupRef<UIPopupCustomizeInfo> customizeInfoPopup;
  PopupRef<UIPopupMultipliers> multipliersPopup;
  PopupRef<UIPopupWelcomeBack> welcomeBackPopup;
  PopupRef<UIPopupReward> rewardPopup;
  PopupRef<UIPopupQuestReward> questRewardPopup;
  PopupRef<UIPopupRate> ratePopup;
  PopupRef<UIPopupFeedback> feedbackPopup;
  PopupRef<UIPopupEnjoyingGame> enjoyingGamePopup;
  PopupRef<UIPopupConfirmationDialog> confirmationDialogPopup;
  PopupRef<UIPopupCauldron> cauldronPopup;
  PopupRef<UIPopupSoftReset> softResetPopup;
  PopupRef<UIBoost, engine::Component> uiBoost;  // the free-boost panel, not a popup

  // Fills `slot` with `popup`: the one way a popup joins the registry. Null empties the slot.
  template <class T, class Base>
  static void File(PopupRef<T, Base>& slot, std::type_identity_t<T>* popup) {
    slot.ref_ = popup;
  }

  // Opens the popup filed in `slot`; an empty slot does nothing.
  template <class T>
  static void Show(const PopupRef<T>& slot) {
    if (UIPopup* popup = slot.base()) popup->Show();
  }

  // Whether any interface element is under the mouse.
  bool IsPointerOverUIObject() const;
  // On a touch device: exactly one finger down. Without touch support: always true.
  bool CheckTouches() const;

 protected:
  void OnCreated() override;
};

}  // namespace game
