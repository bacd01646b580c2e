#include "gameplay/wallet/wallet_manager.hpp"

#include "core/event_broker.hpp"
#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"

namespace game {

void WalletManager::OnCreated() { SetupSingleton(this, Instance, false); }

// Without a save there is nothing to have, spend or add to.
bool WalletManager::HasHard(double amount) const {
  const SaveData* save = DataManager::SaveInUse();
  return save && save->hardAmount >= amount;
}
bool WalletManager::HasSoft(double amount) const {
  const SaveData* save = DataManager::SaveInUse();
  return save && save->softAmount >= amount;
}

void WalletManager::SpendHard(double amount) {
  if (!HasHard(amount)) return;
  DataManager::SaveInUse()->hardAmount -= amount;
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE);
}

void WalletManager::SpendSoft(double amount) {
  if (!HasSoft(amount)) return;
  DataManager::SaveInUse()->softAmount -= amount;
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE);
}

void WalletManager::AddSoft(double amount) {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  save->softAmount += amount;
  if (save->softAmount > save->maxSoftAmount) save->maxSoftAmount = save->softAmount;
  if (amount <= 0) return;
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE);
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE_SOFT);
  SoundManager::Post(&SoundManager::Coins, gameObject());
}

void WalletManager::AddHard(double amount) {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  save->hardAmount += amount;
  if (amount <= 0) return;
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE);
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE_HARD);
  SoundManager::Post(&SoundManager::Gem, gameObject());
}

bool WalletManager::CanAfford(const game::Cost& cost) const { return HasHard(cost.hard) && HasSoft(cost.soft); }

void WalletManager::Spend(const game::Cost& cost) {
  // Testing each part on its own would take the gems of a price whose coins are short and give
  // nothing for them; a price is paid whole or not at all.
  if (!CanAfford(cost)) return;
  SpendHard(cost.hard);
  SpendSoft(cost.soft);
}

}  // namespace game
