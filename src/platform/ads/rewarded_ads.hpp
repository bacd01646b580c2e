#pragma once
// The rewarded-advertisement mediation service: loads and shows full-screen advertisements for an
// ad unit and tells its listener what happened. Every notice is delivered on the main thread and
// never from inside the call that asked for it.
#include <string>
#include <string_view>

namespace platform {

struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string adFormat;
  std::string placement;
  std::string networkPlacement;
  std::string revenuePrecision;
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

// The notices; a listener overrides those it needs.
class RewardedAdsListener {
 public:
  virtual ~RewardedAdsListener() = default;
  virtual void OnInitialized() {}
  virtual void OnLoaded(const std::string& /*unit*/, const AdInfo&) {}
  virtual void OnLoadFailed(const std::string& /*unit*/, const AdError&) {}
  virtual void OnDisplayed(const std::string& /*unit*/, const AdInfo&) {}
  virtual void OnClicked(const std::string& /*unit*/, const AdInfo&) {}
  // `info` may be null.
  virtual void OnRevenuePaid(const std::string& /*unit*/, const AdInfo* /*info*/) {}
  virtual void OnHidden(const std::string& /*unit*/, const AdInfo&) {}
  virtual void OnFailedToDisplay(const std::string& /*unit*/, const AdError&, const AdInfo&) {}
  virtual void OnReward(const std::string& /*unit*/, const std::string& /*label*/, int /*amount*/, const AdInfo&) {}
};

class RewardedAds {
 public:
  virtual ~RewardedAds() = default;
  // One listener at a time; null removes it. Notices without a listener are dropped.
  virtual void SetListener(RewardedAdsListener* listener) = 0;
  // Answered by OnInitialized, once per call.
  virtual void Initialize() = 0;
  virtual bool IsReady(std::string_view unit) const = 0;
  // Answered by OnLoaded or OnLoadFailed.
  virtual void Load(std::string_view unit) = 0;
  // Plays the ready advertisement; answered by OnDisplayed and later OnRevenuePaid, OnReward and
  // OnHidden, or by OnFailedToDisplay.
  virtual void Show(std::string_view unit) = 0;
};

}  // namespace platform
