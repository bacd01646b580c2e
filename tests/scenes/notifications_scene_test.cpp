// The local notifications scheduled when the game goes away: one per trigger time of the content,
// each telling the coins waiting after that long, capped by the idle limit.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/number_helper.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "platform/notifications/recording_local_notifications.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_scene_run.hpp"

namespace {

using scene_test::GameSceneRun;
using Clock = std::chrono::system_clock;

// Leaves a started game scene through DataManager's SetupNotifications and checks what reaches a
// recording service put in the platform slot. SetUp fills the live content with one title and one
// text for each outcome, reward or no reward, and with trigger times of one and eight hours. The
// tests then change the content or the save, leave, and read the recorded calls. The slot is
// declared after the service, so it is destroyed first and never outlives what it refers to.
class NotificationsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started);
    settings().enabled = true;
    settings().titles = std::vector<std::string>{"{0} waiting"};
    settings().texts = std::vector<std::string>{"Collect {0}"};
    settings().titlesNoDamage = std::vector<std::string>{"Too tough"};
    settings().textsNoDamage = std::vector<std::string>{"Forge a better axe"};
    settings().triggerTimes = std::vector<float>{3600, 8 * 3600};
  }
  // Returns the game's own content by reference, created if absent, so a change made here is what
  // the next Leave reads.
  game::Notifications& settings() {
    std::optional<game::Notifications>& n = game::DataManager::Instance->gameData->gameData->notifications;
    if (!n) n.emplace();
    return *n;
  }
  void Leave() { game::DataManager::Instance->SetupNotifications(); }
  static std::string Coins(double reward) { return game::NumberHelper::ReturnFormattedNumber(reward, 100, false); }

  GameSceneRun run;
  platform::RecordingLocalNotifications service;
  platform::ServiceSlot<platform::LocalNotifications>::Scope slot{service};
};

TEST_F(NotificationsScene, EachTriggerTimeTellsTheCoinsOfThatLongAwayCappedByTheIdleLimit) {
  run.save().idleTimeBonus = 0;
  const game::GameManager& loop = *game::GameManager::Instance;
  const int limit = int(loop.GetIdleTimeLimit());
  // The eight-hour trigger must lie beyond the limit, or the second notification would not show
  // the cap.
  ASSERT_LT(limit, 8 * 3600);
  const auto before = Clock::now();
  Leave();
  Leave();  // the second leave replaces the first set
  // Two leaves with two trigger times would leave four entries if the first set stayed.
  ASSERT_EQ(service.scheduled.size(), 2u);
  EXPECT_EQ(service.cancels, 2);
  ASSERT_FALSE(service.channels.empty());
  EXPECT_EQ(service.channels.back().id, "1");
  EXPECT_EQ(service.channels.back().importance, 2);
  const double hour = loop.CalculateIdleReward(3600, false), capped = loop.CalculateIdleReward(limit, false);
  // A reward of zero would select the no-damage texts instead.
  ASSERT_GT(hour, 0);
  EXPECT_EQ(service.scheduled[0].notification.title, Coins(hour) + " waiting");
  EXPECT_EQ(service.scheduled[0].notification.text, "Collect " + Coins(hour));
  EXPECT_EQ(service.scheduled[1].notification.title, Coins(capped) + " waiting");
  // The cap applies to the coins only: the notification still fires after the full eight hours.
  const auto fire = service.scheduled[1].notification.fireTime;
  EXPECT_GE(fire, before + std::chrono::hours(8));
  EXPECT_LE(fire, Clock::now() + std::chrono::hours(8));
  EXPECT_EQ(service.scheduled[0].channelId, "1");
  EXPECT_EQ(service.scheduled[0].notification.smallIcon, "icon_0");
}

TEST_F(NotificationsScene, WithoutARewardTheNoDamageTextsAndEmptyListsLeaveTheirNotificationOut) {
  struct Case {
    const char* what;
    bool reward;  // the active enemy gives an idle reward
    bool emptyLists;
    size_t scheduled;
    const char* title;
  };
  const Case cases[] = {
      {"no reward", false, false, 2, "Too tough"},
      {"no reward, no texts", false, true, 0, ""},
      {"a reward, no texts", true, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refills the lists a previous case emptied. The run and the service carry over, so a count of
    // 0 also shows that the earlier set was dropped.
    SetUp();
    if (c.emptyLists) {
      settings().titles = std::vector<std::string>{};
      settings().titlesNoDamage = std::vector<std::string>{};
    }
    run.save().axeDamageV2 = c.reward ? 1e9 : 0;
    Leave();
    EXPECT_EQ(service.scheduled.size(), c.scheduled);
    if (c.scheduled > 0) {
      EXPECT_EQ(service.scheduled[0].notification.title, c.title);
    }
  }
}

TEST_F(NotificationsScene, DisabledNotificationsCancelNothingAndScheduleNothing) {
  settings().enabled = false;
  Leave();
  // The second way to have nothing to send: enabled, but without trigger times.
  settings().enabled = true;
  settings().triggerTimes = std::vector<float>{};
  Leave();
  EXPECT_EQ(service.cancels, 0);
  EXPECT_TRUE(service.scheduled.empty());
}

}  // namespace
