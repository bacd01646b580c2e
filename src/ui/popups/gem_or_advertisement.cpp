#include "ui/popups/gem_or_advertisement.hpp"

#include "core/seams.hpp"
#include "gameplay/wallet/wallet_manager.hpp"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

bool HoldsAGem() {
  WalletManager* wallet = WalletManager::Instance.get();
  return wallet && wallet->HasHard(1);
}

void ShowGemOrAdvertisementPrice(const engine::Ref<engine::GameObject>& button,
                                 const engine::Ref<engine::GameObject>& iconAd,
                                 const engine::Ref<engine::GameObject>& iconSkip) {
  const bool gem = HoldsAGem();
  SetShown(iconAd, !gem);
  SetShown(iconSkip, gem);
  SetShown(button, Seams().ads.IsAvailable() || gem);
}

}  // namespace game
