#include "screens/quest_reward/ui_popup_quest_reward.hpp"

#include "data/installed_content.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "screens/customize/item_picture.hpp"

namespace game {

void UIPopupQuestReward::Setup(const CustomizeItem& item) {
  const GameTranslations& texts = InstalledContent::Translations();
  if (engine::Image* picture = icon.get()) picture->sprite = ItemPicture(item);
  if (engine::Label* label = text.get()) label->SetText(texts.t(item.title));
  if (engine::Label* label = textDescription.get()) label->SetText(texts.t(item.description, item.bonusAmount));
  if (engine::Label* label = claimButtonText.get()) label->SetText(texts.t("rewardpopup.button.claim"));
  if (engine::GameObject* button = claimButton.get()) button->SetActive(true);
  Show();
}

void UIPopupQuestReward::OnEnabled() { SoundManager::Post(&SoundManager::Animation_reward_normal, gameObject()); }

void UIPopupQuestReward::OnClaimClick() { SoundManager::Post(&SoundManager::Animation_reward_special, gameObject()); }

void UIPopupQuestReward::Close() {
  SoundManager::Post(&SoundManager::Animation_reward_normal_loop_stop, gameObject());
  UIPopup::Close();
}

}  // namespace game
