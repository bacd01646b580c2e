/*
 * Builds the soft reset window from top to bottom: title, picture, description, the two bonus
 * lines, then the restart button with its warning line. The popup component comes first because
 * both button callbacks capture it. Fixed wording goes through translation keys, while the
 * changing lines are plain labels handed to the component. The window is hidden before it is filed
 * in the registry, which must already exist.
 */
#include "scenes/soft_reset_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/soft_reset/ui_popup_soft_reset.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

// The bonus after the reset stands out from the one held now.
const Color kGainInk = Color::FromBytes(40, 140, 60, 255);
// The line that says why the button does not work yet.
const Color kWarningInk = Color::FromBytes(190, 50, 40, 255);

}  // namespace

void BuildSoftResetPopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "SoftResetPopup", parts.canvas, "SoftResetPanel", {960, 1300});
  auto* screen = AddPopup<game::UIPopupSoftReset>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "SoftResetTitle", panel, kTop, {0, -100}, {700, 110}, 72, "soft_reset.title", kInk);
  AddButton(e, "SoftResetCloseButton", panel, {1, 1}, {-75, -75}, {100, 100}, "Images/Icons/icon_close",
            [screen] { screen->Close(); });
  AddIcon(e, Rect(e, "SoftResetPicture", panel, kTop, {0, -300}, {240, 240}), "Images/UI/soft_reset");
  AddTranslatedLabel(e, "SoftResetDescription", panel, kTop, {0, -540}, {860, 170}, 44, "soft_reset.description", kInk);
  // These two labels get no text here; the screen holds them so that it can write the bonuses.
  screen->softResetCurrentBonusText = AddLabel(e, "SoftResetCurrentBonus", panel, kTop, {0, -700}, {860, 80}, 52, kInk);
  screen->softResetNewBonusText = AddLabel(e, "SoftResetNewBonus", panel, kTop, {0, -800}, {860, 90}, 60, kGainInk);

  Button* restart = AddButton(e, "SoftResetRestartButton", panel, {0.5f, 0}, {0, 250}, {620, 170},
                              "Images/UI/button_green", [screen] { screen->OnRestart(); });
  AddTranslatedLabel(e, "RestartText", &restart->gameObject(), kCentre, {0, 6}, {560, 110}, 60, "soft_reset.restart");
  // The screen keeps the button itself, not just its callback, so it can change the button's
  // state.
  screen->restartButton = restart;
  screen->tradingLevelText = AddLabel(e, "SoftResetTradingLevel", panel, {0.5f, 0}, {0, 95}, {860, 70}, 44, kWarningInk);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->softResetPopup, screen);
}

}  // namespace scenes
