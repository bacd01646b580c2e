/*
 * Keeps a question's two callbacks and runs at most one for each Setup: both buttons go through
 * Answer, which lets only the first press pass.
 */
#include "screens/confirmation/ui_popup_confirmation_dialog.hpp"

#include <utility>

namespace game {

namespace {

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->SetText(text);
}

}  // namespace

void UIPopupConfirmationDialog::Setup(const std::string& title, const std::string& description,
                                      std::function<void()> onYes, std::function<void()> onNo,
                                      const std::string& yesText, const std::string& noText) {
  SetText(titleText, title);
  SetText(descriptionText, description);
  SetText(yesButtonText, yesText);
  SetText(noButtonText, noText);
  _onYes = std::move(onYes);
  _onNo = std::move(onNo);
  // Accepts answers again, once the new texts and callbacks are in place.
  _answered = false;
  Show();
}

void UIPopupConfirmationDialog::OnYesClick() { Answer(_onYes); }
void UIPopupConfirmationDialog::OnNoClick() { Answer(_onNo); }

void UIPopupConfirmationDialog::Answer(const std::function<void()>& callback) {
  if (_answered) return;
  // Marked before the callback runs, so a press arriving meanwhile is refused.
  _answered = true;
  // A copy runs: a callback that asks the next question replaces the stored one while it runs.
  if (callback) {
    const std::function<void()> run = callback;
    run();
  }
  Close();
}

}  // namespace game
