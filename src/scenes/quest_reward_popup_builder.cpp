/*
 * Builds the popup that presents a new item and lets the player claim it. The picture, title and
 * description start empty and are handed to the popup through its fields, while the heading is
 * fixed by its key.
 */
#include "scenes/quest_reward_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/quest_reward/ui_popup_quest_reward.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

const Color kText = Color::FromBytes(92, 56, 30);
const Color kOnButton = Color::FromBytes(255, 250, 240);

}  // namespace

void BuildQuestRewardPopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, w] = AddModalFrame(e, "QuestRewardPopup", parts.canvas, "Window",
                                       {900, 1100}, Color{0, 0, 0, 0.7f});
  auto* popup = AddPopup<game::UIPopupQuestReward>(root, PopupPose::Grow);

  AddTranslatedLabel(e, "Heading", w, kCentre, {0, 440}, {760, 110}, 72, "quest.new_item", kText);
  AddIcon(e, Rect(e, "Glow", w, kCentre, {0, 150}, {460, 460}), "Images/Icons/glow");
  // Shares the glow's centre and follows it, so it lies on top; 320 inside 460 leaves a rim of 70.
  popup->icon = AddIcon(e, Rect(e, "Icon", w, kCentre, {0, 150}, {320, 320}), "");
  popup->text = AddLabel(e, "Title", w, kCentre, {0, -120}, {780, 100}, 64, kText);
  popup->textDescription = AddLabel(e, "Description", w, kCentre, {0, -240}, {780, 130}, 50, kText);

  Button* claim = AddButton(e, "ClaimButton", w, kCentre, {0, -420}, {560, 160}, "Images/UI/button_green",
                            [popup] { popup->OnClaimClick(); });
  // A second listener on the same button: one tap calls both OnClaimClick and Claim.
  claim->onClick.AddListener([popup] { popup->Claim(); });
  // The caption is a child of this object, so switching the object off hides both.
  popup->claimButton = &claim->gameObject();
  popup->claimButtonText = AddLabel(e, "ClaimText", &claim->gameObject(), kCentre, {0, 0}, {500, 130}, 64, kOnButton);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->questRewardPopup, popup);
}

}  // namespace scenes
