/*
 * Runs one opening of the cauldron's screen: enabling it clears the flags, draws the amounts and
 * shows them, then a button or a watched advertisement takes the choice, opens the reward popup
 * and closes the screen. Three flags guard the steps separately: `_chosen` the choice, `_closing`
 * the close animation and `_emptied` the change to the save.
 */
#include "screens/cauldron/ui_popup_cauldron.hpp"

#include <optional>
#include <string>
#include <vector>

#include "data/composite_format.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "services/analytics_manager.hpp"
#include "ui/popups/gem_or_advertisement.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace game {

namespace {

// One uniform draw from `values`; an absent or empty list (content from the network) gives 0.
template <class T>
T Draw(const std::optional<std::vector<T>>& values) {
  if (!values || values->empty()) return T{};
  // The upper bound is exclusive: three values give index 0, 1 or 2.
  return (*values)[size_t(engine::Random::Range(0, int(values->size())))];
}

void SetText(const engine::Ref<engine::Label>& label, const char* format, FormatArg value) {
  // A missing label is skipped, and a failed format shows as empty text.
  if (engine::Label* l = label.get()) l->SetText(CompositeFormat::Format(format, {value}).value_or(""));
}

void OpenReward(RewardType type, double amount, bool claimedAll) {
  PopupManager* popups = PopupManager::Instance.get();
  UIPopupReward* rewardPopup = popups ? popups->rewardPopup.get() : nullptr;
  if (!rewardPopup) {
    engine::Debug::LogError("No reward popup to give the cauldron's reward");
    return;
  }
  RewardData data;
  data.rewardType = type;
  data.amount = amount;
  data.claimedAll = claimedAll;
  rewardPopup->Setup(data);
}

}  // namespace

void UIPopupCauldron::OnEnabled() {
  // The same object serves each opening, so the flags are cleared first; a `_chosen` left over
  // from the last closing would make the buttons do nothing.
  _chosen = false;
  _closing = false;
  _emptied = false;
  listeners_.Listen<&UIPopupCauldron::CheckForAd, AdType>(EventManagerEnum::AD_Loaded, this);
  listeners_.Listen<&UIPopupCauldron::OnAdWatched, AdType>(EventManagerEnum::AD_Watched, this);
  // Also called directly, since an advertisement that loaded before this opening won't announce
  // itself again.
  CheckForAd(AdType::Cauldron);
  SetRewardValues();
  UpdateData();
}

// The type is ignored: the price is worked out afresh from the current state, whatever has loaded.
void UIPopupCauldron::CheckForAd(AdType /*type*/) { ShowGemOrAdvertisementPrice(claimAllButton, iconAd, iconSkip); }

void UIPopupCauldron::SetRewardValues() {
  const SettingsData& settings = InstalledContent::Settings();
  moneyMultiplier = Draw(settings.cauldronMoneyMultiplier);
  freeUpgrades = Draw(settings.cauldronFreeUpgrades);
  maxIdleTimeIncrease = Draw(settings.cauldronIdleTimeIncrease);
}

void UIPopupCauldron::UpdateData() {
  SetText(moneyMultiplierText, "x{0}", moneyMultiplier);
  SetText(freeUpgradesText, "x{0}", freeUpgrades);
  SetText(maxIdleTimeText, "+{0}H", maxIdleTimeIncrease);
}

// Tests and marks in one step, so of two presses in a row only the first gets true.
bool UIPopupCauldron::TakeChoice() {
  if (_chosen) return false;
  _chosen = true;
  return true;
}

void UIPopupCauldron::OnDoubleMoneyClick() {
  if (!TakeChoice()) return;
  AddDoubleMoney(false);
  Close();
}

void UIPopupCauldron::OnFreeUpgradesClick() {
  if (!TakeChoice()) return;
  AddFreeUpgrades(false);
  Close();
}

void UIPopupCauldron::OnAddMaxIdleTimeClick() {
  if (!TakeChoice()) return;
  AddMaxIdleTime();
  Close();
}

void UIPopupCauldron::OnClaimAll() {
  // Only tested here, not marked: if the advertisement brings no reward, the other buttons must
  // still work.
  if (_chosen) return;
  if (!HoldsAGem()) {
    // The choice is made when the advertisement's reward arrives.
    ShowAdvertisement(AdType::Cauldron);
    return;
  }
  // Marked before the gem is spent, so a second press can't spend another.
  _chosen = true;
  WalletManager::Instance->SpendHard(1);
  AddDoubleMoney(true);
  Close();
}

void UIPopupCauldron::OnAdWatched(AdType type) {
  // The type is compared first because TakeChoice marks the choice: an advertisement watched for
  // something else would otherwise use it up.
  if (type != AdType::Cauldron || !TakeChoice()) return;
  AddDoubleMoney(true);
  Close();
}

void UIPopupCauldron::AddDoubleMoney(bool claimedAll) { OpenReward(RewardType::Cauldron, moneyMultiplier, claimedAll); }

void UIPopupCauldron::AddFreeUpgrades(bool claimedAll) {
  OpenReward(RewardType::FreeUpgrades, freeUpgrades, claimedAll);
}

void UIPopupCauldron::AddMaxIdleTime() { OpenReward(RewardType::MaxIdleTime, maxIdleTimeIncrease, false); }

void UIPopupCauldron::Close() {
  // A second Close while closing would leave the close trigger set, and the next opening would
  // close at once.
  if (_closing) return;
  _closing = true;
  // Closing without a choice forfeits the rewards; nothing can be chosen once it closes.
  _chosen = true;
  // The save changes before the animation starts, so it doesn't depend on the clip reaching its
  // end.
  ResetCauldron();
  UIPopup::Close();
}

void UIPopupCauldron::ResetCauldron() {
  if (_emptied) return;
  // Set before the save is looked up: without a save nothing is counted, and later calls in this
  // opening don't try again.
  _emptied = true;
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  save->cauldron = 0;
  // A save without this record gets a default one, so there is something to count in.
  if (!save->persistentData) save->persistentData.emplace();
  save->persistentData->cauldrums += 1;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
    analytics->SendLeaderboard("total_cauldrums", save->persistentData->cauldrums);
}

}  // namespace game
