/*
 * OnStarted registers this component with the service, and the service's ready notice opens the
 * gate that all later notices pass through. ShowAd remembers the placement, which HandleAd then
 * puts into the broadcast event and the analytics names. A new load is asked for after a watched,
 * hidden or undisplayable advertisement, and a timed loop retries whenever none is ready; LoadAd
 * does nothing while one is.
 */
#include "services/ads/ads_manager.hpp"

#include "core/event_broker.hpp"
#include "core/setup_singleton.hpp"
#include "data/config.hpp"
#include "engine/log.hpp"
#include "platform/service_slot.hpp"
#include "services/analytics_manager.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace game {

namespace {

platform::RewardedAds* Service() { return platform::ServiceSlot<platform::RewardedAds>::get(); }

const std::string& Unit() { return Config::GetRewardedAdUnit(); }

}  // namespace

std::string LowerCaseName(AdType type) {
  switch (type) {
    case AdType::Basic: return "basic";
    case AdType::Welcomeback: return "welcomeback";
    case AdType::Forge: return "forge";
    case AdType::Cauldron: return "cauldron";
  }
  return "basic";
}

std::string LowerCaseName(AdState state) {
  switch (state) {
    case AdState::None: return "none";
    case AdState::Loaded: return "loaded";
    case AdState::Watched: return "watched";
    case AdState::Closed: return "closed";
    case AdState::FailedToLoad: return "failedtoload";
    case AdState::FailedToShow: return "failedtoshow";
  }
  return "none";
}

// Relies on the event values after AD_None standing in the same order as AdState: Watched is 2 and
// becomes AD_None + 2. Reordering either enum would broadcast the wrong event. None and values
// outside 1 to 5 give AD_None.
EventManagerEnum AdsManager::GetEventBrokerEventForState(AdState state) {
  const int n = int(state);
  if (n < 1 || n > 5) return EventManagerEnum::AD_None;
  return EventManagerEnum(int32_t(EventManagerEnum::AD_None) + n);
}

void AdsManager::OnCreated() { SetupSingleton(this, Instance, false); }

void AdsManager::OnStarted() {
  platform::RewardedAds* service = Service();
  if (!service) return;
  // The listener is set before Initialize so that a notice given during that call is not lost.
  service->SetListener(this);
  service->Initialize();
}

void AdsManager::OnDestroyed() {
  platform::RewardedAds* service = Service();
  // Detaches from the service, which would otherwise keep a pointer to a destroyed component.
  if (service) service->SetListener(nullptr);
}

bool AdsManager::IsAvailable() const {
  const platform::RewardedAds* service = Service();
  return service && service->IsReady(Unit());
}

void AdsManager::ShowAd(AdType adType) {
  if (!IsAvailable()) return;
  // Placement and flag are set before Show, so a notice that arrives during the call already finds
  // them.
  _adType = adType;
  _isWatching = true;
  Service()->Show(Unit());
}

void AdsManager::GiveReward(const RewardData& rewardData) {
  PopupManager* popups = PopupManager::Instance.get();
  UIPopupReward* popup = popups ? popups->rewardPopup.get() : nullptr;
  if (!popup) {
    engine::Debug::LogError("No reward popup to pay the advertisement's reward");
    return;
  }
  popup->Setup(rewardData);
}

void AdsManager::LoadAd() {
  if (IsAvailable()) return;
  _isWatching = false;
  if (platform::RewardedAds* service = Service()) service->Load(Unit());
}

engine::Routine AdsManager::CheckForAds() {
  // Two waits of 3 seconds give the load requested in OnInitialized time to finish: the first
  // check comes after 6 seconds, the next ones 3 seconds apart.
  co_await _w;
  co_await _w;
  while (true) {
    if (!IsAvailable()) LoadAd();
    co_await _w;
  }
}

void AdsManager::HandleAd(AdState state) {
  _state = state;
  if (state == AdState::Watched) {
    const std::string placement = LowerCaseName(_adType);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
      // Logged twice, once with the placement as a parameter and once within the name: the forge
      // gives "watch_ad" with "forge", and "watch_ad_forge".
      analytics->LogEvent("watch_ad", placement, 1.0);
      analytics->LogEvent("watch_ad_" + placement);
    }
    LoadAd();
  }
  // Before the first ShowAd the placement carried is Basic, so a listener to AD_Loaded cannot tell
  // from it which screen the advertisement will serve.
  EventBroker::ExecuteEvent<AdType>(GetEventBrokerEventForState(_state), _adType);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->LogEvent("ad_" + LowerCaseName(_state));
}

void AdsManager::OnInitialized() {
  // A repeated notice must not start a second reload loop beside the first.
  if (_initialized) return;
  _initialized = true;
  LoadAd();
  StartRoutine(CheckForAds());
}

void AdsManager::OnLoaded(const std::string&, const platform::AdInfo&) {
  if (_initialized) HandleAd(AdState::Loaded);
}

void AdsManager::OnRevenuePaid(const std::string& unit, const platform::AdInfo* info) {
  // Written as a negated comparison so that a NaN revenue is dropped together with zero and
  // negative ones.
  if (!_initialized || !info || !(info->revenue > 0)) return;
  AnalyticsManager* analytics = AnalyticsManager::Instance.get();
  if (!analytics) return;
  platform::AdRevenueRecord record;
  record.mediationPlatform = kMediationPlatform;
  record.currency = "USD";
  record.revenue = info->revenue;
  record.networkName = info->networkName;
  record.adType = info->adFormat;
  record.placementName = info->placement;
  record.adUnitId = unit;
  record.placementId = info->networkPlacement;
  record.revenuePrecision = info->revenuePrecision;
  analytics->SendAdRevenue(record);
  analytics->SendStats(AnalyticsManager::WatchedAdExtra(info->revenue));
}

void AdsManager::OnHidden(const std::string&, const platform::AdInfo&) {
  if (_initialized) LoadAd();
}

void AdsManager::OnFailedToDisplay(const std::string&, const platform::AdError&, const platform::AdInfo&) {
  // Only reloads: no event is broadcast and _state stays, so a screen waiting for AD_Watched hears
  // nothing of the failure.
  if (_initialized) LoadAd();
}

void AdsManager::OnReward(const std::string&, const std::string&, int, const platform::AdInfo&) {
  if (_initialized) HandleAd(AdState::Watched);
}

}  // namespace game
