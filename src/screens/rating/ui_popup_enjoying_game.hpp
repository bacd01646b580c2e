#pragma once
// The first question of the rate prompt: does the player enjoy the game? A yes leads on to the
// rate popup, a no to the feedback popup; the answer is kept in the save, where the game loop's
// rate check reads it to decide whether to ask again.
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupEnjoyingGame : public UIPopup {
 public:
  // Bound to the yes and no buttons.
  void OnYesClick();
  void OnNoClick();

  static constexpr int kAnsweredYes = 1;
  static constexpr int kAnsweredNo = 2;
};

}  // namespace game
