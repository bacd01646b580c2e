// The desktop mediation stand-in: a load makes an advertisement ready after a short while; a shown
// one plays for a few seconds and then reports revenue, reward and hidden in that order, or hidden
// alone when closed early. Nothing is ever answered inside the call that asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/desktop_rewarded_ads.hpp"

namespace {

using platform::DesktopRewardedAds;

struct Notices : platform::RewardedAdsListener {
  std::vector<std::string> seen;
  void OnInitialized() override { seen.push_back("initialized"); }
  void OnLoaded(const std::string& unit, const platform::AdInfo&) override { seen.push_back("loaded " + unit); }
  void OnDisplayed(const std::string&, const platform::AdInfo&) override { seen.push_back("displayed"); }
  void OnRevenuePaid(const std::string&, const platform::AdInfo* info) override {
    seen.push_back(info && info->revenue > 0 ? "revenue" : "revenue without an amount");
  }
  void OnHidden(const std::string&, const platform::AdInfo&) override { seen.push_back("hidden"); }
  void OnFailedToDisplay(const std::string&, const platform::AdError&, const platform::AdInfo&) override {
    seen.push_back("failed to display");
  }
  void OnReward(const std::string&, const std::string&, int, const platform::AdInfo&) override {
    seen.push_back("reward");
  }
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

using Seen = std::vector<std::string>;

class DesktopRewardedAdsTest : public ::testing::Test {
 protected:
  DesktopRewardedAdsTest() { ads.SetListener(&notices); }
  // Loaded and ready, the notices taken.
  void Ready() {
    ads.Load("unit");
    ads.Advance(DesktopRewardedAds::kLoadSeconds);
    notices.Take();
  }
  DesktopRewardedAds ads;
  Notices notices;
};

TEST_F(DesktopRewardedAdsTest, InitialisesAndLoadsOnLaterSteps) {
  ads.Initialize();
  ads.Load("unit");
  EXPECT_TRUE(notices.seen.empty());
  ads.Advance(0.5);
  EXPECT_EQ(notices.Take(), Seen{"initialized"});
  EXPECT_FALSE(ads.IsReady("unit"));
  ads.Load("unit");  // a second request while loading starts no second load
  ads.Advance(0.5);
  EXPECT_EQ(notices.Take(), Seen{"loaded unit"});
  EXPECT_TRUE(ads.IsReady("unit"));
  EXPECT_FALSE(ads.IsReady("another unit"));
}

TEST_F(DesktopRewardedAdsTest, AShownAdvertisementCountsDownThenPaysAndHides) {
  Ready();
  ads.Show("unit");
  EXPECT_TRUE(notices.seen.empty());
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.IsReady("unit"));
  std::vector<int> countdown{ads.SecondsLeft()};
  for (int i = 0; i < 4; ++i) {
    ads.Advance(1);
    countdown.push_back(ads.SecondsLeft());
  }
  EXPECT_EQ(countdown, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(notices.Take(), Seen{"displayed"});
  ads.Advance(1);
  EXPECT_EQ(notices.Take(), (Seen{"revenue", "reward", "hidden"}));
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(ads.SecondsLeft(), 0);
}

TEST_F(DesktopRewardedAdsTest, ClosingEarlyHidesWithoutRewardAndShowingNothingFails) {
  Ready();
  ads.Show("unit");
  ads.Advance(2);
  notices.Take();
  ads.Close();
  EXPECT_EQ(notices.Take(), Seen{"hidden"});
  EXPECT_FALSE(ads.showing());
  ads.Advance(10);
  EXPECT_TRUE(notices.seen.empty());  // nothing more of the closed one

  ads.Show("unit");  // none ready
  EXPECT_TRUE(notices.seen.empty());
  EXPECT_FALSE(ads.showing());
  ads.Advance(0.1);
  EXPECT_EQ(notices.Take(), Seen{"failed to display"});
}

}  // namespace
