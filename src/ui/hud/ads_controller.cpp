/*
 * Runs a loop that waits a random pause, then draws by weight between a coin teaser, an income
 * boost and a damage boost. StartAdTimer copies the content's settings and starts CheckForAds,
 * which calls MakeOffer on each pass that nothing blocks. Only OfferCoins sets _isActive, and that
 * ends the loop; after a boost the flag stays false and the loop goes on. _running is true for the
 * length of a run and keeps StartAdTimer from starting another beside it.
 */
#include "ui/hud/ads_controller.hpp"

#include <cmath>
#include <vector>

#include "core/weighted_chance_executor.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/random.hpp"
#include "gameplay/loop/reward_type.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/hud/ui_ad_basic.hpp"
#include "ui/hud/ui_boost.hpp"

namespace game {

void AdsController::OnEnabled() {
  listeners_.Listen<&AdsController::StartAdTimer>(EventManagerEnum::AD_TEASER_CLOSE, this);
  listeners_.Listen<&AdsController::StartAdTimer>(EventManagerEnum::DATA_LOADED, this);
}

void AdsController::OnStarted() {
  // Data may have been loaded before this component listened for DATA_LOADED, so the first run is
  // also started from here.
  DataManager* data = DataManager::Instance.get();
  if (data && data->IsDataLoaded()) StartAdTimer();
}

void AdsController::StartAdTimer() {
  _settings = InstalledContent::Settings().adSettings;
  // During a run only the settings are swapped; the loop reads _settings again on its next pass.
  if (_settings && !_running) StartRoutine(CheckForAds());
}

std::optional<MultiplierData> AdsController::GetMultiplierData(const NullableList<MultiplierData>& options) {
  if (!options) return std::nullopt;
  std::optional<MultiplierData> drawn;
  std::vector<WeightedChanceParam> candidates;
  // Each callback holds its own copy of the option but writes to the local `drawn`, so Execute has
  // to run before this function returns.
  for (const MultiplierData& option : *options)
    candidates.emplace_back([&drawn, option] { drawn = option; }, double(option.chance));
  WeightedChanceExecutor(std::move(candidates)).Execute();
  return drawn;
}

void AdsController::HideAds() {
  if (UIAdBasic* teaser = adBasic.get()) teaser->Hide();
}

engine::Routine AdsController::CheckForAds() {
  _running = true;
  auto settle = engine::WaitForSeconds(1);
  co_await settle;
  _isActive = false;
  // Settings taken away by a later StartAdTimer (content without them) end the run.
  while (!_isActive && _settings) {
    // Every wait yields a frame, so waits of 0 s from the content never spin within one frame.
    auto pause = engine::WaitForSeconds(double(engine::Random::Range(_settings->minTimer, _settings->maxTimer)));
    co_await pause;
    const UIAdBasic* teaser = adBasic.get();
    const UIBoost* boost = uiBoost.get();
    // A blocked pass goes back to a fresh random pause.
    if (TutorialManager::InTutorialMode() || (teaser && teaser->IsActive()) || (boost && boost->IsActive())) continue;
    MakeOffer();
  }
  _running = false;
}

void AdsController::MakeOffer() {
  // The weights are the content's of this moment, which a download may have replaced.
  const std::optional<AdsSettingsData>& now = InstalledContent::Settings().adSettings;
  if (!now) return;
  RewardType pick = RewardType::Soft;
  const NullableList<MultiplierData>* options = nullptr;
  // Soft is both the starting value and the coin outcome, so the coin entry has nothing to do. The
  // other two set `options` together with `pick`, which makes the dereference below valid.
  WeightedChanceExecutor({
      {[] {}, double(now->chanceCoins)},
      {[&] {
         pick = RewardType::Coins2x;
         options = &now->incomeData;
       },
       double(now->chanceIncome)},
      {[&] {
         pick = RewardType::Damage2x;
         options = &now->damageData;
       },
       double(now->chanceDamage)},
  }).Execute();
  if (pick != RewardType::Soft) {
    if (UIBoost* boost = uiBoost.get()) boost->Setup(pick, GetMultiplierData(*options));
    return;
  }
  if (UIAdBasic::CanBePaid()) OfferCoins();
}

void AdsController::OfferCoins() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save || !_settings) return;
  // Below the record one range applies, at the record the other.
  const NullableList<float>& percents =
      save->softAmount < save->maxSoftAmount ? _settings->coinsRewardPercent : _settings->coinsRewardRecordPercent;
  if (!percents || percents->size() < 2) return;
  const float f = engine::Random::Range((*percents)[0] / 100.f, (*percents)[1] / 100.f);
  // The share is taken from the record, not from the coins held: with a record of 1000 and
  // percents 10 and 20, a draw of 0.125 offers 125 coins.
  const double amount = std::nearbyint(save->maxSoftAmount * double(f));  // halves to the even neighbour
  // A tiny record can round to 0; returning before _isActive is set keeps the loop going.
  if (!(amount > 0)) return;
  _isActive = true;
  RewardData reward;
  reward.rewardType = RewardType::Soft;
  reward.amount = amount;
  if (UIAdBasic* teaser = adBasic.get()) teaser->Setup(reward, _settings->adTimer);
}

}  // namespace game
