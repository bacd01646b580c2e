#include "gameplay/wallet/wallet_manager.hpp"

#include <cmath>
#include <sstream>

#include "core/event_broker.hpp"
#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "engine/log.hpp"
#include "gameplay/sound/sound_manager.hpp"

namespace game {

namespace {

// A balance that stops being a number is written into the save and never leaves it: an amount
// that is not finite, or a change that would carry the balance past the largest number, is
// refused.
bool KeepsBalanceSound(double balance, double change, const char* currency) {
  if (std::isfinite(change) && std::isfinite(balance + change)) return true;
  std::ostringstream warning;
  warning << "The wallet refused a change of " << change << " to the " << currency << " held (" << balance << ")";
  engine::Debug::LogWarning(warning.str());
  return false;
}

}  // namespace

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
  if (!HasHard(amount) || !KeepsBalanceSound(DataManager::SaveInUse()->hardAmount, -amount, "gems")) return;
  DataManager::SaveInUse()->hardAmount -= amount;
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE);
}

void WalletManager::SpendSoft(double amount) {
  if (!HasSoft(amount) || !KeepsBalanceSound(DataManager::SaveInUse()->softAmount, -amount, "coins")) return;
  DataManager::SaveInUse()->softAmount -= amount;
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE);
}

void WalletManager::AddSoft(double amount) {
  SaveData* save = DataManager::SaveInUse();
  if (!save || !KeepsBalanceSound(save->softAmount, amount, "coins")) return;
  save->softAmount += amount;
  if (save->softAmount > save->maxSoftAmount) save->maxSoftAmount = save->softAmount;
  if (amount <= 0) return;
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE);
  EventBroker::ExecuteEvent(EventManagerEnum::WALLET_UPDATE_SOFT);
  SoundManager::Post(&SoundManager::Coins, gameObject());
}

void WalletManager::AddHard(double amount) {
  SaveData* save = DataManager::SaveInUse();
  if (!save || !KeepsBalanceSound(save->hardAmount, amount, "gems")) return;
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
