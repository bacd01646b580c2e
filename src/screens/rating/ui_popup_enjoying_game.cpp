#include "screens/rating/ui_popup_enjoying_game.hpp"

#include "data/data_manager.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {
void StoreAnswer(int answer) {
  if (SaveData* save = DataManager::SaveInUse()) save->rateLikeGame = answer;
}
}  // namespace

void UIPopupEnjoyingGame::OnYesClick() {
  StoreAnswer(kAnsweredYes);
  if (PopupManager* popups = PopupManager::Instance.get()) PopupManager::Show(popups->ratePopup);
  Hide();
}

void UIPopupEnjoyingGame::OnNoClick() {
  StoreAnswer(kAnsweredNo);
  // Brought up as it is, without the popup protocol's opening: it comes straight after this
  // question, as its second page rather than a popup of its own.
  if (PopupManager* popups = PopupManager::Instance.get())
    if (UIPopup* feedback = popups->feedbackPopup.base()) feedback->gameObject().SetActive(true);
  Hide();
}

}  // namespace game
