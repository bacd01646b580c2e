/*
 * Shows a won item and keeps its texts in the current language. Setup copies the item before
 * UpdateTexts reads it, and calls Show last so that the popup opens already filled. A later
 * language change runs UpdateTexts again on the stored copy.
 */
#include "screens/quest_reward/ui_popup_quest_reward.hpp"

#include "data/installed_content.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "screens/customize/item_picture.hpp"

namespace game {

void UIPopupQuestReward::Setup(const CustomizeItem& item) {
  item_ = item;
  if (engine::Image* picture = icon.get()) picture->sprite = ItemPicture(item);
  UpdateTexts();
  if (engine::GameObject* button = claimButton.get()) button->SetActive(true);
  Show();
}

void UIPopupQuestReward::UpdateTexts() {
  if (!item_) return;
  const GameTranslations& texts = InstalledContent::Translations();
  if (engine::Label* label = text.get()) label->SetText(texts.t(item_->title));
  if (engine::Label* label = textDescription.get()) label->SetText(texts.t(item_->description, item_->bonusAmount));
  if (engine::Label* label = claimButtonText.get()) label->SetText(texts.t("rewardpopup.button.claim"));
}

void UIPopupQuestReward::OnEnabled() {
  listeners_.Listen<&UIPopupQuestReward::UpdateTexts>(EventManagerEnum::LANGUAGE_CHANGED, this);
  SoundManager::Post(&SoundManager::Animation_reward_normal, gameObject());
}

// Only the sound: the closing is left to Claim().
void UIPopupQuestReward::OnClaimClick() { SoundManager::Post(&SoundManager::Animation_reward_special, gameObject()); }

void UIPopupQuestReward::Close() {
  // Claim() ends here too, so claiming also posts this event before the base class closes the
  // popup.
  SoundManager::Post(&SoundManager::Animation_reward_normal_loop_stop, gameObject());
  UIPopup::Close();
}

}  // namespace game
