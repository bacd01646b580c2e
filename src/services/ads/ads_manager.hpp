#pragma once
// The game's one bridge to the rewarded-advertisement service: keeps one advertisement loaded for
// the configured ad unit, shows it for a placement, and turns the service's notices into AD_Loaded
// and AD_Watched (each carrying the placement last shown), analytics events and revenue reports.
// It pays no rewards: the screens that offer an advertisement listen for AD_Watched.
#include <string>

#include "core/ad_type.hpp"
#include "core/event_manager_enum.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "platform/ads/rewarded_ads.hpp"

namespace game {

struct RewardData;

enum class AdState : int { None = 0, Loaded = 1, Watched = 2, Closed = 3, FailedToLoad = 4, FailedToShow = 5 };

// The lower-case names that go into analytics event names.
std::string LowerCaseName(AdType type);
std::string LowerCaseName(AdState state);

class AdsManager : public engine::Component, private platform::RewardedAdsListener {
 public:
  static inline engine::Ref<AdsManager> Instance;
  // How the attribution service knows the mediation platform.
  static constexpr const char* kMediationPlatform = "desktop_mediation";
  static constexpr double kCheckSeconds = 3;

  // An advertisement is ready for the ad unit.
  bool IsAvailable() const;
  bool IsWatching() const { return _isWatching; }
  // Shows the ready advertisement for `adType`; without one nothing happens at all.
  void ShowAd(AdType adType);
  // Opens the reward popup with the reward.
  void GiveReward(const RewardData& rewardData);
  static EventManagerEnum GetEventBrokerEventForState(AdState state);

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void LoadAd();
  engine::Routine CheckForAds();
  void HandleAd(AdState state);

  void OnInitialized() override;
  void OnLoaded(const std::string& unit, const platform::AdInfo& info) override;
  void OnRevenuePaid(const std::string& unit, const platform::AdInfo* info) override;
  void OnHidden(const std::string& unit, const platform::AdInfo& info) override;
  void OnFailedToDisplay(const std::string& unit, const platform::AdError& error, const platform::AdInfo& info) override;
  void OnReward(const std::string& unit, const std::string& label, int amount, const platform::AdInfo& info) override;

  bool _isWatching = false;
  AdType _adType = AdType::Basic;
  AdState _state = AdState::None;
  // Notices count only once the service has said it is initialised.
  bool _initialized = false;
  // The one wait the reload loop reuses on every pass.
  engine::detail::WaitAwaiter _w = engine::WaitForSeconds(kCheckSeconds);
};

}  // namespace game
