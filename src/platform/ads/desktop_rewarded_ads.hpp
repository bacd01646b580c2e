#pragma once
// The desktop mediation stand-in. An advertisement is ready a short while after a load request;
// shown, it covers the window for a few seconds (the app draws the cover and holds the game's frames
// meanwhile, as a phone does), then reports revenue, reward and hidden, in that order. Closed early,
// it reports hidden only. Time moves only through `Advance`, which the app calls once a frame with
// real seconds, so notices always come outside the call that asked for them.
#include <string>

#include "platform/ads/rewarded_ads.hpp"

namespace platform {

class DesktopRewardedAds final : public RewardedAds {
 public:
  static constexpr double kLoadSeconds = 1.0;
  static constexpr double kPlaySeconds = 5.0;
  // The revenue each advertisement reports, in US dollars.
  static constexpr double kRevenue = 0.0123;

  void SetListener(RewardedAdsListener* listener) override { listener_ = listener; }
  void Initialize() override { initializeAsked_ = true; }
  bool IsReady(std::string_view unit) const override;
  void Load(std::string_view unit) override;
  void Show(std::string_view unit) override;

  // Moves the load and the showing on; delivers what became due.
  void Advance(double seconds);
  // Ends the showing at once, without a reward.
  void Close();
  bool showing() const { return state_ == State::Showing; }
  // Whole seconds until the showing ends, counted up (5, 4, ... 1).
  int SecondsLeft() const;

 private:
  enum class State { Empty, Loading, Ready, Showing };
  AdInfo Info() const;
  void Finish(bool rewarded);

  RewardedAdsListener* listener_ = nullptr;
  State state_ = State::Empty;
  std::string unit_;
  double timeLeft_ = 0;
  bool initializeAsked_ = false;
  bool displayDue_ = false;
  bool failedShowDue_ = false;
};

}  // namespace platform
