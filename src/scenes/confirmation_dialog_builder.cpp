#include "scenes/confirmation_dialog_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/confirmation/ui_popup_confirmation_dialog.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

using Dialog = game::UIPopupConfirmationDialog;

// The two answers side by side at the foot of the panel: yes on the left, no on the right. The
// questions asked here are about losing progress, so the safe answer, no, wears the green of a go
// ahead and yes the orange of the button that asked.
struct Answer {
  const char* name;
  const char* sprite;
  float x;
  Ref<Label> Dialog::*label;
  void (Dialog::*press)();
};
const Answer kAnswers[] = {
    {"ConfirmationYesButton", "Images/UI/button_orange", -200, &Dialog::yesButtonText, &Dialog::OnYesClick},
    {"ConfirmationNoButton", "Images/UI/button_green", 200, &Dialog::noButtonText, &Dialog::OnNoClick},
};

}  // namespace

void BuildConfirmationDialog(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "ConfirmationDialog", parts.canvas, "ConfirmationPanel", {900, 900});
  auto* dialog = AddPopup<Dialog>(root, PopupPose::Grow);

  dialog->titleText = AddLabel(e, "ConfirmationTitle", panel, kTop, {0, -110}, {800, 120}, 68, kInk);
  dialog->descriptionText = AddLabel(e, "ConfirmationDescription", panel, kCentre, {0, 60}, {800, 380}, 44, kInk);
  for (const Answer& answer : kAnswers) {
    // The handler keeps its own copy of the member pointer, since it runs long after this loop.
    auto press = answer.press;
    Button* button = AddButton(e, answer.name, panel, {0.5f, 0}, {answer.x, 140}, {340, 150}, answer.sprite,
                               [dialog, press] { (dialog->*press)(); });
    dialog->*answer.label = AddLabel(e, "Text", &button->gameObject(), kCentre, {0, 6}, {300, 100}, 56);
  }

  root->SetActive(false);
  game::PopupManager::File(parts.popups->confirmationDialogPopup, dialog);
}

}  // namespace scenes
