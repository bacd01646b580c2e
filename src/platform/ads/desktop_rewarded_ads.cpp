/*
 * Simulates rewarded advertisements with a state machine that runs from Empty through Loading and
 * Ready to Showing and back, on one countdown shared by loading and playing. Initialize, Load and
 * Show only set state and flags, which Advance later turns into notices. Close differs: it reports
 * hidden from inside its own call.
 */
#include "platform/ads/desktop_rewarded_ads.hpp"

#include <cmath>

namespace platform {

bool DesktopRewardedAds::IsReady(std::string_view unit) const { return state_ == State::Ready && unit == unit_; }

void DesktopRewardedAds::Load(std::string_view unit) {
  // A request made while Ready is accepted, and IsReady is then false until the new countdown
  // ends.
  if (state_ == State::Loading || state_ == State::Showing) return;
  state_ = State::Loading;
  unit_ = std::string(unit);
  timeLeft_ = kLoadSeconds;
}

void DesktopRewardedAds::Show(std::string_view unit) {
  if (!IsReady(unit)) {
    // Answered at the next step, never from inside this call.
    failedShowDue_ = true;
    return;
  }
  state_ = State::Showing;
  timeLeft_ = kPlaySeconds;
  displayDue_ = true;
}

AdInfo DesktopRewardedAds::Info() const {
  AdInfo info;
  info.adUnitId = unit_;
  info.networkName = "Desktop";
  info.adFormat = "REWARDED";
  info.networkPlacement = "desktop-rewarded";
  info.revenuePrecision = "exact";
  info.revenue = kRevenue;
  return info;
}

int DesktopRewardedAds::SecondsLeft() const {
  // Rounded up, so 4.2 seconds left reads as 5.
  return state_ == State::Showing ? int(std::ceil(timeLeft_)) : 0;
}

void DesktopRewardedAds::Close() {
  if (state_ == State::Showing) Finish(false);
}

void DesktopRewardedAds::Finish(bool rewarded) {
  // The info is copied and the state emptied before any notice, so a listener may call Load from
  // inside one: the request is not turned away as still Showing, and the remaining notices keep
  // the old unit.
  const AdInfo info = Info();
  state_ = State::Empty;
  if (!listener_) return;
  if (rewarded) {
    listener_->OnRevenuePaid(info.adUnitId, &info);
    listener_->OnReward(info.adUnitId, "reward", 1, info);
  }
  // A listener may have asked for the next load meanwhile; it is not undone here.
  listener_->OnHidden(info.adUnitId, info);
}

void DesktopRewardedAds::Advance(double seconds) {
  if (initializeAsked_) {
    // Cleared first, so an Initialize called from inside the notice stays due for the next step.
    initializeAsked_ = false;
    if (listener_) listener_->OnInitialized();
  }
  if (failedShowDue_) {
    failedShowDue_ = false;
    if (listener_) listener_->OnFailedToDisplay(unit_, AdError{1, "no advertisement ready"}, Info());
  }
  if (displayDue_) {
    displayDue_ = false;
    if (listener_) listener_->OnDisplayed(unit_, Info());
  }
  if (state_ != State::Loading && state_ != State::Showing) return;
  // OnDisplayed has gone out by now, so even one step of 5 seconds reports it before the reward.
  timeLeft_ -= seconds;
  if (timeLeft_ > 0) return;
  if (state_ == State::Showing) {
    Finish(true);
    return;
  }
  state_ = State::Ready;
  if (listener_) listener_->OnLoaded(unit_, Info());
}

}  // namespace platform
