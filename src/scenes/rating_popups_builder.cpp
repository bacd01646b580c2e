/*
 * Builds the three rating popups from one shared layout. Each public builder describes its page,
 * has BuildPage make the frame, the popup component and the texts, then adds its own buttons or
 * text field to the returned panel. Each ends by switching its popup off and filing it in its own
 * registry slot.
 */
#include "scenes/rating_popups_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/rating/ui_popup_enjoying_game.hpp"
#include "screens/rating/ui_popup_feedback.hpp"
#include "screens/rating/ui_popup_rate.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

const Color kOnButton = Color::FromBytes(255, 250, 240);
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kButtonSize{380, 170};
constexpr float kButtonsY = 150;  // above the panel's bottom edge
// A typed text longer than this would no longer fit its box at the label's smallest size.
constexpr int kFeedbackCharacters = 400;

// What the three popups share: a paper panel with a title, an optional picture and a message.
struct Page {
  // Prefix of the page's object names: "Rate" gives RatePopup, RatePanel, RateTitle and so on.
  const char* name;
  Vector2 panelSize;
  const char* titleKey;
  const char* picture;  // null: none
  Vector2 pictureSize;
  const char* messageKey;
  // Has to clear the picture, which starts 190 below the edge: a height of 260 ends at 450, so
  // that page's message starts at 480.
  float messageTop;  // below the panel's top edge
  Vector2 messageSize;
};

// Keeps the popup's concrete type, so that the callers can bind its own click methods without a
// cast.
template <class Popup>
struct BuiltPage {
  Popup* popup;
  GameObject* panel;
};

// Leaves the popup active and unfiled: the caller does both last, once its buttons are in place.
template <class Popup>
BuiltPage<Popup> BuildPage(Engine& e, const GameSceneParts& parts, const Page& page) {
  const std::string name = page.name;
  const auto [root, panel] = AddModalFrame(e, name + "Popup", parts.canvas, name + "Panel", page.panelSize);
  auto* popup = AddPopup<Popup>(root, PopupPose::Grow);
  // Keeps 120 units free on either side: a 900 wide panel gets a 660 wide title.
  AddTranslatedLabel(e, name + "Title", panel, kTop, {0, -110}, {page.panelSize.x - 240, 120}, 72, page.titleKey, kInk);
  if (page.picture)
    AddIcon(e, Rect(e, name + "Picture", panel, kTop, {0, -190 - page.pictureSize.y / 2}, page.pictureSize),
            page.picture);
  AddTranslatedLabel(e, name + "Message", panel, kTop, {0, -page.messageTop - page.messageSize.y / 2},
                     page.messageSize, 50, page.messageKey, kInk);
  return {popup, panel};
}

// A closing cross in the panel's top right corner, for the popups a player may leave unanswered.
void AddCloseButton(Engine& e, const std::string& name, GameObject* panel, game::UIPopup* popup) {
  AddButton(e, name + "CloseButton", panel, {1, 1}, {-75, -75}, {100, 100}, "Images/Icons/icon_close",
            [popup] { popup->Close(); });
}

Button* AddCaptionedButton(Engine& e, const std::string& name, GameObject* panel, float x, const char* sprite,
                           const char* captionKey, std::function<void()> onClick) {
  Button* button = AddButton(e, name, panel, kBottom, {x, kButtonsY}, kButtonSize, sprite, std::move(onClick));
  // The caption's box is smaller than the button, 340 by 140, so the text keeps off the edges.
  AddTranslatedLabel(e, "Caption", &button->gameObject(), kCentre, {0, 4}, kButtonSize - Vector2{40, 30}, 60,
                     captionKey, kOnButton);
  return button;
}

}  // namespace

void BuildEnjoyingGamePopup(Engine& e, const GameSceneParts& parts) {
  const Page page{"EnjoyingGame", {900, 1000}, "rate.title", "Images/Icons/icon_heart", {260, 260},
                  "rate.enjoying.text", 480, {800, 220}};
  // `popup` is a structured binding, and capturing one in a lambda, as below, needs C++20.
  auto [popup, panel] = BuildPage<game::UIPopupEnjoyingGame>(e, parts, page);
  // Centres 205 either side of the middle with a width of 380 leave a gap of 30 between the two.
  // This page gets no closing cross, unlike the other two.
  AddCaptionedButton(e, "EnjoyingGameNoButton", panel, -205, "Images/UI/button_grey", "rate.enjoying.no",
                     [popup] { popup->OnNoClick(); });
  AddCaptionedButton(e, "EnjoyingGameYesButton", panel, 205, "Images/UI/button_green", "rate.enjoying.yes",
                     [popup] { popup->OnYesClick(); });
  // BuildPage does not return the root, so it is reached through the popup component that sits on
  // it.
  popup->gameObject().SetActive(false);
  game::PopupManager::File(parts.popups->enjoyingGamePopup, popup);
}

void BuildRatePopup(Engine& e, const GameSceneParts& parts) {
  const Page page{"Rate", {900, 1000}, "rate.store.title", "Images/Icons/rate_stars", {660, 140}, "rate.store.text",
                  380, {800, 240}};
  auto [popup, panel] = BuildPage<game::UIPopupRate>(e, parts, page);
  AddCloseButton(e, "Rate", panel, popup);
  AddCaptionedButton(e, "RateButton", panel, 0, "Images/UI/button_green", "rate.store.button",
                     [popup] { popup->ButtonRate(); });
  popup->gameObject().SetActive(false);
  game::PopupManager::File(parts.popups->ratePopup, popup);
}

void BuildFeedbackPopup(Engine& e, const GameSceneParts& parts) {
  // Without a picture the message moves up to 190, where a picture would have started.
  const Page page{"Feedback", {940, 1250}, "feedback.title", nullptr, {}, "rate.feedback_hint", 190, {820, 150}};
  auto [popup, panel] = BuildPage<game::UIPopupFeedback>(e, parts, page);
  AddCloseButton(e, "Feedback", panel, popup);
  // The field covers 390 to 910 units below the panel's top. The message above ends at 340, and
  // the send button, centred 150 above the bottom of the 1250 high panel, begins at 1015.
  popup->inputField = AddTextField(e, "FeedbackField", panel, kTop, {0, -650}, {820, 520}, "Images/UI/text_box", 46,
                                   "feedback.hint", kFeedbackCharacters);
  AddCaptionedButton(e, "FeedbackSendButton", panel, 0, "Images/UI/button_green", "rate.send",
                     [popup] { popup->OnSendClick(); });
  popup->gameObject().SetActive(false);
  game::PopupManager::File(parts.popups->feedbackPopup, popup);
}

}  // namespace scenes
