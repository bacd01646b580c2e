#pragma once
// The soft-reset screen, offered when an enemy of the map's last level falls: the lasting trading
// bonus held now and the one after a soft reset, and the restart button that performs it. While the
// trading upgrade is not high enough the button is disabled and a line names the level needed.
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupSoftReset : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Label> tradingLevelText, softResetCurrentBonusText, softResetNewBonusText;

  // The restart button: the soft reset, once per opening and only while it is allowed (the old
  // scene, this screen with it, lives on for a while as the game scene reloads).
  void OnRestart();

 protected:
  // Fills the screen each time it opens.
  void OnEnabled() override;

 private:
  bool _restarted = false;
};

}  // namespace game
