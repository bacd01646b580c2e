// AdsManager over the recording mediation double: its start, the reload loop, showing, the order
// of what a notice gives (analytics, load requests, hub events) and the revenue report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "platform/ads/recording_rewarded_ads.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/http/recording_http_client.hpp"
#include "platform/service_slot.hpp"
#include "services/ads/ads_manager.hpp"
#include "services/analytics_manager.hpp"

namespace {

using game::AdsManager;
using game::AdState;
using game::AdType;
using game::EventBroker;
using game::EventManagerEnum;

// Everything the manager gives, in order: analytics calls, load requests and hub events.
struct Trail {
  static inline std::vector<std::string> entries;
  static inline platform::RecordingRewardedAds* service = nullptr;
  static inline size_t loadsSeen = 0;
  // Notes load requests made since the last entry.
  static void Add(std::string entry) {
    for (; service && loadsSeen < service->loads.size(); ++loadsSeen) entries.push_back("load");
    entries.push_back(std::move(entry));
  }
  static void Loaded(AdType type) { Add("AD_Loaded " + game::LowerCaseName(type)); }
  static void Watched(AdType type) { Add("AD_Watched " + game::LowerCaseName(type)); }
  // What came since the last call (pending load requests included).
  static std::vector<std::string> Take() {
    Add("");
    entries.pop_back();
    return std::exchange(entries, {});
  }
};

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    EventBroker::ResetForTests();
    Trail::entries.clear();
    Trail::service = &service;
    Trail::loadsSeen = 0;
    // The analytics manager reports through the recorder; its own start (collection, login) is
    // not the advertisements' and stays out of the trail.
    recorder.onCall = [](const std::string& line) {
      const std::string prefix = "analytics ";
      if (line.rfind(prefix, 0) != 0 || line == "analytics login" || line.rfind("analytics collection", 0) == 0) return;
      Trail::Add(line.substr(prefix.size()));
    };
    EventBroker::RegisterEvent<AdType>(EventManagerEnum::AD_Loaded,
                                       EventBroker::EventCallback<AdType>::Of<&Trail::Loaded>());
    EventBroker::RegisterEvent<AdType>(EventManagerEnum::AD_Watched,
                                       EventBroker::EventCallback<AdType>::Of<&Trail::Watched>());
    {
      engine::Engine::BuildScope scope(engine);
      engine.Create("DataManager")->AddComponent<game::DataManager>()->SetEnabled(false);  // the save to report
      engine.Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
      engine.Create("AdsManager")->AddComponent<AdsManager>();
    }
    runner.Step();
  }
  ~AdsManagerTest() override {
    Trail::service = nullptr;
    EventBroker::ResetForTests();
  }
  AdsManager& manager() { return *AdsManager::Instance.get(); }
  // Initialised, with a loaded advertisement; the trail emptied.
  void Ready() {
    service.DeliverInitialized();
    service.DeliverLoaded();
    Trail::Take();
  }

  platform::RecordingRewardedAds service;
  platform::ServiceSlot<platform::RewardedAds>::Scope slot{service};
  engine::Engine engine;
  engine::HeadlessRunner runner{engine, 0.5};
  // The statistics extras of the advertisements' requests, in order.
  std::vector<std::string> Stats() const {
    std::vector<std::string> extras;
    const auto& calls = http.calls();
    for (size_t i = statsSeen; i < calls.size(); ++i) {
      const std::string& url = calls[i].url;
      const size_t at = url.find("&type=watched_ad");
      if (at != std::string::npos) extras.push_back(url.substr(at));
    }
    return extras;
  }

  size_t statsSeen = 0;  // requests before this one are an earlier case's
  platform::RecordingAnalytics recorder;
  platform::ServiceSlot<platform::AnalyticsService>::Scope analyticsSlot{recorder};
  platform::ServiceSlot<platform::AttributionService>::Scope attributionSlot{recorder};
  platform::RecordingHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot{http};
};

using Entries = std::vector<std::string>;

TEST_F(AdsManagerTest, WaitsForTheInitialisedNoticeThenLoadsAndRetriesEveryThreeSeconds) {
  EXPECT_EQ(service.initializes, 1);
  service.DeliverLoaded();  // before the notice: not yet listened to
  service.ready = false;
  EXPECT_TRUE(Trail::Take().empty());

  service.DeliverInitialized();
  EXPECT_EQ(Trail::Take(), Entries{"load"});
  service.DeliverLoadFailed();  // changes nothing; the loop asks again
  EXPECT_TRUE(Trail::Take().empty());
  runner.StepSeconds(5.5);
  EXPECT_TRUE(Trail::Take().empty());
  runner.StepSeconds(0.5);  // 6 s after the notice
  EXPECT_EQ(Trail::Take(), Entries{"load"});
  runner.StepSeconds(2.5);
  EXPECT_TRUE(Trail::Take().empty());
  runner.StepSeconds(0.5);  // and every 3 s after that
  EXPECT_EQ(Trail::Take(), Entries{"load"});

  engine.clock().SetTimeScale(0);  // game time stands still, and so does the loop
  runner.StepSeconds(10);
  EXPECT_TRUE(Trail::Take().empty());
  engine.clock().SetTimeScale(1);
  service.DeliverLoaded();
  EXPECT_EQ(Trail::Take(), (Entries{"AD_Loaded basic", "ad_loaded"}));
  runner.StepSeconds(9);  // a ready advertisement is not loaded again
  EXPECT_TRUE(Trail::Take().empty());
  service.DeliverInitialized();  // a second notice starts no second loop
  runner.StepSeconds(3);
  EXPECT_TRUE(Trail::Take().empty());
}

TEST_F(AdsManagerTest, ShowingNeedsAReadyAdvertisementAndSetsThePlacement) {
  service.DeliverInitialized();
  Trail::Take();
  manager().ShowAd(AdType::Forge);  // none ready: nothing at all
  EXPECT_TRUE(service.shows.empty());
  EXPECT_FALSE(manager().IsWatching());
  EXPECT_FALSE(manager().IsAvailable());

  service.DeliverLoaded();
  EXPECT_EQ(Trail::Take(), (Entries{"AD_Loaded basic", "ad_loaded"}));  // none shown yet: Basic
  EXPECT_TRUE(manager().IsAvailable());
  manager().ShowAd(AdType::Forge);
  EXPECT_EQ(service.shows, std::vector<std::string>{game::Config::GetRewardedAdUnit()});
  EXPECT_TRUE(manager().IsWatching());
  EXPECT_TRUE(Trail::Take().empty());
}

TEST_F(AdsManagerTest, AWatchedAdvertisementGivesRevenueThenItsEventsInOrderThenHidden) {
  Ready();
  manager().ShowAd(AdType::Cauldron);
  service.DeliverDisplayed();
  service.DeliverClicked();
  EXPECT_TRUE(Trail::Take().empty());
  service.DeliverWatched(0.0123);
  EXPECT_EQ(Trail::Take(), (Entries{"watch_ad cauldron=1.0", "watch_ad_cauldron", "load", "AD_Watched cauldron",
                                    "ad_watched", "load"}));  // the second load is the hidden notice's
  EXPECT_FALSE(manager().IsWatching());
  EXPECT_EQ(Stats(), std::vector<std::string>{"&type=watched_ad&currency=USD&revenue=0.0123"});

  // The next loaded advertisement carries the placement last shown.
  service.DeliverLoaded();
  EXPECT_EQ(Trail::Take(), (Entries{"AD_Loaded cauldron", "ad_loaded"}));
}

TEST_F(AdsManagerTest, AClosedOrFailedAdvertisementOnlyLoadsAgain) {
  for (bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "failed to display" : "closed early");
    Ready();
    manager().ShowAd(AdType::Welcomeback);
    ASSERT_TRUE(manager().IsWatching());
    if (failed) service.DeliverFailedToDisplay();
    else service.DeliverHidden();
    EXPECT_EQ(Trail::Take(), Entries{"load"});
    EXPECT_FALSE(manager().IsWatching());
    EXPECT_TRUE(Stats().empty());
  }
}

TEST_F(AdsManagerTest, RevenueIsReportedOnlyAboveZeroInInvariantForm) {
  Ready();
  struct Case {
    bool info;
    double revenue;
    const char* text;  // null: nothing reported
  };
  const Case cases[] = {{false, 1, nullptr},   {true, 0, nullptr},    {true, -0.5, nullptr},
                        {true, 0.0123, "0.0123"}, {true, 1e-05, "1E-05"}, {true, 1.0 / 3, "0.333333333333333"},
                        {true, 2, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revenue);
    statsSeen = http.calls().size();
    recorder.adRevenues.clear();
    const platform::AdInfo info = service.Info(c.revenue);
    service.DeliverRevenuePaid(c.info ? &info : nullptr);
    if (!c.text) {
      EXPECT_TRUE(Stats().empty());
      EXPECT_TRUE(recorder.adRevenues.empty());
      continue;
    }
    EXPECT_EQ(Stats(), std::vector<std::string>{std::string("&type=watched_ad&currency=USD&revenue=") + c.text});
    ASSERT_EQ(recorder.adRevenues.size(), 1u);
    const platform::AdRevenueRecord& r = recorder.adRevenues[0];
    EXPECT_EQ(r.mediationPlatform, AdsManager::kMediationPlatform);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_DOUBLE_EQ(r.revenue, c.revenue);
    EXPECT_EQ(r.networkName, info.networkName);
    EXPECT_EQ(r.adType, info.adFormat);
    EXPECT_EQ(r.placementName, info.placement);
    EXPECT_EQ(r.adUnitId, service.loads.back());  // the notice's unit
    EXPECT_EQ(r.placementId, info.networkPlacement);
    EXPECT_EQ(r.revenuePrecision, info.revenuePrecision);
  }
  EXPECT_TRUE(Trail::Take().empty());
}

TEST_F(AdsManagerTest, StatesMapOntoTheAdvertisementEventsAndTheManagerLetsGoOfTheService) {
  const std::pair<int, EventManagerEnum> cases[] = {
      {0, EventManagerEnum::AD_None},         {1, EventManagerEnum::AD_Loaded},
      {2, EventManagerEnum::AD_Watched},      {3, EventManagerEnum::AD_Closed},
      {4, EventManagerEnum::AD_FailedToLoad}, {5, EventManagerEnum::AD_FailedToShow},
      {6, EventManagerEnum::AD_None},         {-1, EventManagerEnum::AD_None}};
  for (const auto& [state, event] : cases) EXPECT_EQ(AdsManager::GetEventBrokerEventForState(AdState(state)), event);

  ASSERT_NE(service.listener(), nullptr);
  engine.Destroy(&manager().gameObject());
  runner.Step();
  EXPECT_EQ(service.listener(), nullptr);
}

}  // namespace
