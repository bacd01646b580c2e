/*
 * Lets a test play the service's part by hand, with notices that reach the listener at once,
 * inside the Deliver call. They name the unit of the last recorded load, and those that end an
 * advertisement also clear the ready flag. Without a listener the flag still changes, but nothing
 * is sent.
 */
#include "platform/ads/recording_rewarded_ads.hpp"

namespace platform {

AdInfo RecordingRewardedAds::Info(double revenue) const {
  AdInfo info;
  info.adUnitId = Unit();
  info.networkName = "network";
  info.adFormat = "REWARDED";
  info.placement = "placement";
  info.networkPlacement = "network-placement";
  info.revenuePrecision = "exact";
  info.revenue = revenue;
  return info;
}

void RecordingRewardedAds::DeliverInitialized() {
  if (listener_) listener_->OnInitialized();
}

void RecordingRewardedAds::DeliverLoaded() {
  // Set before the notice, so a listener that asks IsReady from inside OnLoaded already gets true.
  ready = true;
  if (listener_) listener_->OnLoaded(Unit(), Info());
}

void RecordingRewardedAds::DeliverLoadFailed() {
  // The ready flag is left as it was.
  if (listener_) listener_->OnLoadFailed(Unit(), AdError{2, "no fill"});
}

void RecordingRewardedAds::DeliverDisplayed() {
  if (listener_) listener_->OnDisplayed(Unit(), Info());
}

void RecordingRewardedAds::DeliverClicked() {
  if (listener_) listener_->OnClicked(Unit(), Info());
}

void RecordingRewardedAds::DeliverRevenuePaid(const AdInfo* info) {
  if (listener_) listener_->OnRevenuePaid(Unit(), info);
}

void RecordingRewardedAds::DeliverReward() {
  ready = false;
  if (listener_) listener_->OnReward(Unit(), "reward", 1, Info());
}

void RecordingRewardedAds::DeliverHidden() {
  ready = false;
  if (listener_) listener_->OnHidden(Unit(), Info());
}

void RecordingRewardedAds::DeliverFailedToDisplay() {
  ready = false;
  if (listener_) listener_->OnFailedToDisplay(Unit(), AdError{3, "failed to display"}, Info());
}

void RecordingRewardedAds::DeliverWatched(double revenue) {
  // Only the revenue notice carries this amount; the reward and hidden notices build their own
  // info with revenue 0.
  const AdInfo info = Info(revenue);
  DeliverRevenuePaid(&info);
  DeliverReward();
  DeliverHidden();
}

}  // namespace platform
