/*
 * Asks the wallet for a gem and the ads manager for a ready advertisement, counting a missing
 * manager as a no, and sets the button and its two price icons from the answers.
 */
#include "ui/popups/gem_or_advertisement.hpp"

#include "gameplay/wallet/wallet_manager.hpp"
#include "services/ads/ads_manager.hpp"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

bool AdvertisementReady() {
  AdsManager* ads = AdsManager::Instance.get();
  return ads && ads->IsAvailable();
}

void ShowAdvertisement(AdType placement) {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowAd(placement);
}

bool HoldsAGem() {
  WalletManager* wallet = WalletManager::Instance.get();
  return wallet && wallet->HasHard(1);
}

void ShowGemOrAdvertisementPrice(const engine::Ref<engine::GameObject>& button,
                                 const engine::Ref<engine::GameObject>& iconAd,
                                 const engine::Ref<engine::GameObject>& iconSkip) {
  // Read once, so exactly one icon is switched on. With neither gem nor advertisement the
  // advertisement icon is on, but its button is hidden.
  const bool gem = HoldsAGem();
  SetShown(iconAd, !gem);
  SetShown(iconSkip, gem);
  SetShown(button, AdvertisementReady() || gem);
}

}  // namespace game
