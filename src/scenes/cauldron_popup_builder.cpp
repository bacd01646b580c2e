/*
 * Builds the cauldron popup: a modal frame with a title, a close button, three reward cards and a
 * take-all button. The cards come from a table that ties each button to a handler and a label
 * field of the screen component, so that component must exist before BuildCard runs. The finished
 * popup is switched off and filed in the scene's popup registry, from where it is opened later.
 */
#include "scenes/cauldron_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/cauldron/ui_popup_cauldron.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

using Screen = game::UIPopupCauldron;

// The three rewards side by side: each card is a button with the reward's picture, its amount and
// what the amount is.
struct Card {
  const char* name;
  const char* icon;
  const char* captionKey;
  // Pointers to members: BuildCard stores the label it makes in this field of the screen, and a
  // tap calls the handler below on the same screen.
  Ref<Label> Screen::*amount;
  void (Screen::*take)();
  float x;
};
// Centres 295 apart with cards 270 wide leave gaps of 25; the outer edges lie at 295 + 135 = 430,
// inside the panel's half width of 480. A fourth card needs new positions or a smaller size.
const Card kCards[] = {
    {"CauldronMoneyButton", "Images/Icons/coin", "cauldron.multiply_money", &Screen::moneyMultiplierText,
     &Screen::OnDoubleMoneyClick, -295},
    {"CauldronUpgradesButton", "Images/Icons/icon_upgrade", "cauldron.free_upgrades", &Screen::freeUpgradesText,
     &Screen::OnFreeUpgradesClick, 0},
    {"CauldronIdleTimeButton", "Images/Icons/reward_idle_time", "cauldron.max_idle_time", &Screen::maxIdleTimeText,
     &Screen::OnAddMaxIdleTimeClick, 295},
};

void BuildCard(Engine& e, GameObject* panel, Screen* screen, const Card& card) {
  // Copied out so that the tap handler holds the member pointer itself and no reference to the
  // card.
  auto take = card.take;
  Button* button = AddButton(e, card.name, panel, kCentre, {card.x, -70}, {270, 440}, "Images/UI/panel_dark",
                             [screen, take] { (screen->*take)(); });
  GameObject* face = &button->gameObject();
  AddIcon(e, Rect(e, "Icon", face, kTop, {0, -105}, {150, 150}), card.icon);
  // No text is given here; the screen gets the label through its field.
  screen->*card.amount = AddLabel(e, "Amount", face, kCentre, {0, -30}, {250, 90}, 72);
  AddTranslatedLabel(e, "Caption", face, {0.5f, 0}, {0, 80}, {250, 110}, 36, card.captionKey);
}

// The take-all button: its caption, then what it costs, an advertisement or one gem.
void BuildTakeAllButton(Engine& e, GameObject* panel, Screen* screen) {
  Button* button = AddButton(e, "CauldronTakeAllButton", panel, {0.5f, 0}, {0, 175}, {760, 190},
                             "Images/UI/button_orange", [screen] { screen->OnClaimAll(); });
  GameObject* face = &button->gameObject();
  AddTranslatedLabel(e, "Caption", face, kCentre, {-90, 6}, {480, 110}, 60, "cauldron.take_all");
  const GemOrAdPrice price = AddGemOrAdPrice(e, "TakeAll", face, kCentre, {250, 6}, 96);
  // The screen gets the whole button and both price icons, so it can switch the price without
  // knowing the layout.
  screen->claimAllButton = face;
  screen->iconAd = price.iconAd;
  screen->iconSkip = price.iconSkip;
}

}  // namespace

void BuildCauldronPopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "CauldronPopup", parts.canvas, "CauldronPanel", {960, 1400});
  auto* screen = AddPopup<Screen>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "CauldronTitle", panel, kTop, {0, -100}, {700, 110}, 72, "cauldron.title", kInk);
  // Closing without a choice empties the cauldron all the same.
  AddButton(e, "CauldronCloseButton", panel, {1, 1}, {-75, -75}, {100, 100}, "Images/Icons/icon_close",
            [screen] { screen->Close(); });
  AddIcon(e, Rect(e, "CauldronPicture", panel, kTop, {0, -305}, {250, 250}), "Images/UI/cauldron");
  AddTranslatedLabel(e, "CauldronChoose", panel, kTop, {0, -490}, {860, 80}, 50, "cauldron.choose", kInk);
  for (const Card& card : kCards) BuildCard(e, panel, screen, card);
  BuildTakeAllButton(e, panel, screen);

  // Switched off only after everything beneath it is built and wired.
  root->SetActive(false);
  game::PopupManager::File(parts.popups->cauldronPopup, screen);
}

}  // namespace scenes
