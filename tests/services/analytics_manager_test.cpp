// The analytics manager against doubles of the outside services and a loopback backend: the
// statistics requests as the server receives them, the events mirrored to attribution, the
// leaderboard scores and the statistics loop's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_conventions.hpp"
#include "engine/headless.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/http/recording_http_client.hpp"
#include "platform/service_slot.hpp"
#include "services/analytics_manager.hpp"
#include "support/http_test_server.hpp"

namespace {

using game::AnalyticsManager;
using game::Config;
using platform::nrbf::Decimal;

const std::string kId = "0F8FAD5B-D9CB-469F-A165-70867728950E";

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  AnalyticsManagerTest() : runner(engine, 1.0) {
    game::EventBroker::ResetForTests();
    {
      engine::Engine::BuildScope scope(engine);
      data = engine.Create("DataManager")->AddComponent<game::DataManager>();
      data->SetEnabled(false);  // no start-up: the test sets the save and the content
      manager = engine.Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }
    data->data.userId = kId;
    data->data.timeTotal = 125.9f;
    data->data.level = 4;
    data->gameData.emplace();
    data->gameData->gameData.emplace();
    game::InstalledContent::Current().content = &*data->gameData;
  }
  ~AnalyticsManagerTest() override {
    game::InstalledContent::Current() = {};
    game::NumberConventions::SetCurrent(game::NumberConventions::English());
  }

  game::GameData& content() { return *data->gameData->gameData; }
  void Boards(std::vector<game::Leaderboard> boards) { content().leaderboard = std::move(boards); }

  platform::RecordingAnalytics services;
  platform::ServiceSlot<platform::AnalyticsService>::Scope analyticsSlot{services};
  platform::ServiceSlot<platform::AttributionService>::Scope attributionSlot{services};
  platform::RecordingGamesService games;
  platform::ServiceSlot<platform::GamesService>::Scope gamesSlot{games};
  platform::RecordingHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot{http};
  engine::Engine engine;
  engine::HeadlessRunner runner;
  game::DataManager* data = nullptr;
  AnalyticsManager* manager = nullptr;
};

// Every form of statistics request, as the backend receives it.
TEST_F(AnalyticsManagerTest, StatisticsRequestsReachTheBackendInTheirExactForms) {
  testing_http::TestServer server;
  platform::CurlHttpClient curl;
  platform::ServiceSlot<platform::HttpClient>::Scope curlSlot(curl);
  const std::string savedBackend = Config::backend_url;
  Config::SetBackendUrl(server.url("/r5"));
  game::NumberConventions::SetCurrent(game::NumberConventions::ForLocale("de_DE"));

  struct Case {
    float timeTotal;
    std::string extra;
    std::string tail;  // what follows "&duration="
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {125.9f, "&type=invoke", "125&level=4&type=invoke"},
      {125.9f, "&type=quit", "125&level=4&type=quit"},
      // The revenue in the invariant form, whatever the device's conventions.
      {0, AnalyticsManager::WatchedAdExtra(0.0123), "0&level=4&type=watched_ad&currency=USD&revenue=0.0123"},
      // The price in the device's form: a decimal comma here.
      {0, AnalyticsManager::PurchaseExtra("gems_small", "EUR", *Decimal::Parse("0.99")),
       "0&level=4&type=iap_gems_small&currency=EUR&revenue=0,99"},
      // An id or a code that would add or break fields is escaped.
      {0, AnalyticsManager::PurchaseExtra("gems&level=99#x", "E R+", *Decimal::Parse("1.50")),
       "0&level=4&type=iap_gems%26level%3D99%23x&currency=E%20R%2B&revenue=1,50"},
      // A damaged play time goes out as a number in the int range.
      {nan, "&type=invoke", "0&level=4&type=invoke"},
      {1e12f, "&type=invoke", "2147483647&level=4&type=invoke"},
      {-1e12f, "&type=invoke", "-2147483648&level=4&type=invoke"},
  };
  for (const Case& c : cases) {
    data->data.timeTotal = c.timeTotal;
    manager->SendStats(c.extra);
    curl.Drain(5);
  }
  const auto received = server.received();
  ASSERT_EQ(received.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(received[i].method, "GET");
    EXPECT_EQ(received[i].target, "/r5/stats.php?app=and.r5&user_id=" + kId + "&ver=" + Config::GetAppVer() +
                                      "&duration=" + cases[i].tail);
  }
  EXPECT_EQ(received[4].params.find("type")->second, "iap_gems&level=99#x");
  EXPECT_EQ(received[4].params.count("level"), 1u);
  Config::backend_url = savedBackend;
}

TEST_F(AnalyticsManagerTest, StartingTurnsCollectionOnAndLogsInToAnalyticsOnly) {
  runner.Step();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"analytics collection on", "analytics login"}));
}

TEST_F(AnalyticsManagerTest, EventsGoToAnalyticsThenToAttribution) {
  runner.Step();
  services.calls.clear();
  manager->LogEvent("watch_ad", "forge", 1);
  manager->LogEvent("watch_ad_forge");
  manager->SetUserId("someone");
  EXPECT_EQ(services.calls, (std::vector<std::string>{"analytics watch_ad forge=1.0", "attribution watch_ad forge 1.0",
                                                      "analytics watch_ad_forge", "attribution watch_ad_forge",
                                                      "analytics user someone", "attribution user " + kId}));
}

TEST_F(AnalyticsManagerTest, ScoresGoToTheFirstBoardOfTheirKeyWhileSignedIn) {
  manager->SendLeaderboard("total_trees", 5);  // signed out, no list
  Boards({{"total_trees", "lb_trees", "ios_trees"}});
  manager->SendLeaderboard("total_trees", 6);  // signed out
  data->SetSocialActivatedForTests(true);
  Boards({});
  manager->SendLeaderboard("total_trees", 7);  // no entry
  content().leaderboard.reset();
  manager->SendLeaderboard("total_trees", 8);  // no list
  Boards({{"Total_Forges", "lb_upper", ""}, {"total_forges", "lb_first", ""}, {"total_forges", "lb_second", ""}});
  manager->SendLeaderboard("total_forges", 9);
  manager->SendLeaderboard("total_trees", 10);
  EXPECT_EQ(games.calls, (std::vector<std::string>{"Score lb_first 9"}));
}

// The loop's first request comes a minute of real time after the start, also while the game is
// paused; before the data is loaded it does not save.
TEST_F(AnalyticsManagerTest, TheLoopSendsEveryMinuteOfRealTimeWithoutSavingBeforeTheData) {
  engine.clock().SetTimeScale(0);
  const auto lastSave = data->data.lastSave;
  runner.Step(59);
  EXPECT_TRUE(http.urls().empty());
  runner.Step(3);
  ASSERT_EQ(http.urls().size(), 1u);
  EXPECT_TRUE(http.urls()[0].ends_with("&duration=125&level=4&type=invoke")) << http.urls()[0];
  runner.Step(60);
  EXPECT_EQ(http.urls().size(), 2u);
  EXPECT_EQ(data->data.lastSave, lastSave);
}

}  // namespace
