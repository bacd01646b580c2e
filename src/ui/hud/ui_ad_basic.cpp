/*
 * Runs one coin offer from opening to payment. Setup stores the reward and clears _paid; WatchAd
 * then either spends a gem and calls GiveReward itself, or shows an advertisement whose AD_Watched
 * event leads there. _paid is shared by both ways and blocks a second payment until the next
 * Setup.
 */
#include "ui/hud/ui_ad_basic.hpp"

#include "data/number_helper.hpp"
#include "engine/log.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "services/ads/ads_manager.hpp"
#include "ui/popups/gem_or_advertisement.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

bool UIAdBasic::CanBePaid() { return AdvertisementReady() || HoldsAGem(); }

void UIAdBasic::OnEnabled() {
  UITeaserPanel::OnEnabled();
  listeners_.Listen<&UIAdBasic::GiveReward, AdType>(EventManagerEnum::AD_Watched, this);
}

void UIAdBasic::Setup(const RewardData& rewardData, float time) {
  if (!CanBePaid()) return;
  _rewardData = rewardData;
  // Cleared only once the offer is accepted, so a refused Setup leaves the previous offer's state
  // untouched.
  _paid = false;
  if (engine::Label* label = amount.get()) label->SetText(NumberHelper::ReturnFormattedNumber(rewardData.amount, 80, true));
  Open(time);
  // The price shown is the one at the offer; a gem spent meanwhile leaves it as it is.
  const bool gem = HoldsAGem();
  if (engine::GameObject* o = iconAd.get()) o->SetActive(!gem);
  if (engine::GameObject* o = iconSkip.get()) o->SetActive(gem);
  SoundManager::Post(&SoundManager::Ad_appear, gameObject());
}

void UIAdBasic::WatchAd() {
  if (_paid) return;
  if (HoldsAGem()) {
    WalletManager::Instance->SpendHard(1);
    GiveReward(adType);
  } else {
    ShowAdvertisement(adType);
  }
}

void UIAdBasic::GiveReward(AdType type) {
  if (_paid) return;
  // An advertisement watched for another placement pays nothing here, but the panel still closes
  // below.
  if (type == adType) {
    _paid = true;
    if (AdsManager* ads = AdsManager::Instance.get())
      ads->GiveReward(_rewardData);
    else
      engine::Debug::LogError("No advertisement manager to pay the coin teaser");
  }
  StartRoutine(CloseDirectly());
}

}  // namespace game
