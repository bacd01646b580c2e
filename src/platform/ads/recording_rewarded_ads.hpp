#pragma once
// A test double for the mediation service: records what the game asks and delivers each notice only
// when the test says so. Whether an advertisement is ready is the test's to set.
#include <string>
#include <vector>

#include "platform/ads/rewarded_ads.hpp"

namespace platform {

class RecordingRewardedAds final : public RewardedAds {
 public:
  bool ready = false;
  int initializes = 0;
  std::vector<std::string> loads;
  std::vector<std::string> shows;

  void SetListener(RewardedAdsListener* listener) override { listener_ = listener; }
  void Initialize() override { ++initializes; }
  bool IsReady(std::string_view) const override { return ready; }
  void Load(std::string_view unit) override { loads.emplace_back(unit); }
  void Show(std::string_view unit) override { shows.emplace_back(unit); }

  RewardedAdsListener* listener() const { return listener_; }

  // The notices, for the unit given to the last load (or "unit" before any).
  void DeliverInitialized();
  // Also makes the advertisement ready.
  void DeliverLoaded();
  void DeliverLoadFailed();
  void DeliverDisplayed();
  void DeliverClicked();
  // `info` null stands for a notice without ad information.
  void DeliverRevenuePaid(const AdInfo* info);
  // The end of a watched advertisement: no longer ready, then the reward.
  void DeliverReward();
  void DeliverHidden();
  void DeliverFailedToDisplay();
  // A whole watched advertisement as the service plays it: revenue, reward, hidden.
  void DeliverWatched(double revenue);

  AdInfo Info(double revenue = 0) const;

 private:
  std::string Unit() const { return loads.empty() ? "unit" : loads.back(); }
  RewardedAdsListener* listener_ = nullptr;
};

}  // namespace platform
