#include "scenes/welcome_back_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

const Color kBarBack = Color::FromBytes(59, 42, 30, 255);
const Color kBarFill = Color::FromBytes(77, 171, 247, 255);

// The double button: the doubled amount over what it costs, an advertisement or one gem. The
// caption keeps below the light strip across the top of the button's art (its upper 30 of 96
// units), where white text would hardly show.
void BuildDoubleButton(Engine& e, GameObject* panel, game::UIPopupWelcomeBack* screen) {
  Button* button = AddButton(e, "WelcomeBackDoubleButton", panel, {0.5f, 0}, {0, 340}, {700, 220},
                             "Images/UI/button_orange", [screen] { screen->ShowAd(); });
  GameObject* face = &button->gameObject();
  AddTranslatedLabel(e, "DoubleCaption", face, kTop, {0, -92}, {640, 44}, 42, "idle_reward.double");
  AddIcon(e, Rect(e, "DoubleCoin", face, {0.5f, 0}, {-250, 58}, {70, 70}), "Images/Icons/coin");
  screen->textDoubleReward = AddLabel(e, "DoubleReward", face, {0.5f, 0}, {-20, 58}, {360, 80}, 56);
  const GemOrAdPrice price = AddGemOrAdPrice(e, "Double", face, {0.5f, 0}, {240, 58}, 90);
  screen->buttonAdReward = face;
  screen->iconAd = price.iconAd;
  screen->iconSkip = price.iconSkip;
}

}  // namespace

void BuildWelcomeBackPopup(Engine& e, const GameSceneParts& parts) {
  // No close button: closing without a claim would throw the coins away.
  const auto [root, panel] = AddModalFrame(e, "WelcomeBackPopup", parts.canvas, "WelcomeBackPanel", {960, 1360});
  auto* screen = AddPopup<game::UIPopupWelcomeBack>(root, PopupPose::Grow);

  screen->titleText = AddLabel(e, "WelcomeBackTitle", panel, kTop, {0, -110}, {860, 120}, 76, kInk);
  AddIcon(e, Rect(e, "WelcomeBackPicture", panel, kTop, {0, -330}, {280, 280}), "Images/Icons/welcome_back");
  AddIcon(e, Rect(e, "RewardCoin", panel, kCentre, {-260, 120}, {110, 110}), "Images/Icons/coin");
  screen->textReward = AddLabel(e, "WelcomeBackReward", panel, kCentre, {60, 120}, {560, 130}, 84, kInk);

  screen->idleText = AddLabel(e, "WelcomeBackIdleText", panel, kCentre, {0, -20}, {860, 120}, 40, kInk);
  GameObject* bar = Rect(e, "WelcomeBackIdleBar", panel, kCentre, {0, -120}, {760, 44});
  AddImage(e, bar, "", kBarBack);
  screen->idleBarImage = AddFillBar(e, Fill(e, "Fill", bar, 6), kBarFill);

  BuildDoubleButton(e, panel, screen);
  Button* claim = AddButton(e, "WelcomeBackClaimButton", panel, {0.5f, 0}, {0, 130}, {520, 150}, "Images/UI/button_green",
                            [screen] { screen->Claim(); });
  AddTranslatedLabel(e, "ClaimText", &claim->gameObject(), kCentre, {0, 6}, {460, 100}, 56, "idle_reward.collect");

  root->SetActive(false);
  game::PopupManager::File(parts.popups->welcomeBackPopup, screen);
}

}  // namespace scenes
