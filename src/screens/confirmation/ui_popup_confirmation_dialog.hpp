#pragma once
// The game's yes-or-no question: the caller gives the texts (already translated) and what to do on
// each answer. Each Setup takes one answer: after yes or no, further presses (a double tap, or a tap
// during the close animation) do nothing until the next Setup, so an action such as a reset never
// runs twice for one question.
#include <functional>
#include <string>

#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class UIPopupConfirmationDialog : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> titleText, descriptionText, yesButtonText, noButtonText;

  // Shows the question; either callback may be empty (that answer only closes the dialog). A
  // second Setup while the dialog is open replaces the texts and both callbacks.
  void Setup(const std::string& title, const std::string& description, std::function<void()> onYes,
             std::function<void()> onNo, const std::string& yesText, const std::string& noText);
  // The buttons: the answer's callback, then the close animation.
  void OnYesClick();
  void OnNoClick();

 private:
  void Answer(const std::function<void()>& callback);

  std::function<void()> _onYes;
  std::function<void()> _onNo;
  bool _answered = true;  // nothing is asked before the first Setup
};

}  // namespace game
