// The cauldron's rewards screen built as the game scene builds it, with the reward popup and the
// game loop its rewards go through: the drawn texts, each single reward, the take-all paid with a
// gem or an advertisement, one choice and one emptying per opening, and broken reward lists.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/event_broker.hpp"
#include "scenes/cauldron_popup_builder.hpp"
#include "scenes/game_manager_builder.hpp"
#include "scenes/reward_popup_builder.hpp"
#include "screens/cauldron/ui_popup_cauldron.hpp"
#include "support/advertisements.hpp"
#include "support/leaderboard_watch.hpp"
#include "support/screen_fixture.hpp"
#include "ui/popups/ui_popup_reward.hpp"

using namespace game;

namespace {

// Each test starts with a full cauldron of 100, a soft balance of 1000 and short reward lists. It
// opens the screen with scripted draws, presses buttons by name, then reads the outcome from three
// places: the reward popup's data, the save, and the scores collected in `boards`.
class CauldronScreenTest : public ::testing::Test, public test_support::ScreenFixture {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildGameManager(rig.engine, nullptr, {});
      scenes::BuildCauldronPopup(rig.engine, rig.sceneParts());
      scenes::BuildRewardPopup(rig.engine, rig.sceneParts());
      leaderboards.AddTo(rig.engine);
    }
    test_support::LeaderboardWatch::SignIn(*rig.dataManager, *rig.dataManager->gameData->gameData);
    screen = rig.popups->cauldronPopup.get();
    rewardPopup = rig.popups->rewardPopup.get();
    // Two lists hold two entries so that a test can tell index 0 from index 1; the free upgrades
    // have a single entry, so index 0 is the one draw that fits.
    rig.settings().cauldronMoneyMultiplier = std::vector<double>{1.5, 2};
    rig.settings().cauldronFreeUpgrades = std::vector<float>{3};
    rig.settings().cauldronIdleTimeIncrease = std::vector<float>{1, 2};
    rig.save().cauldron = 100;
    rig.save().softAmount = 1000;
  }

  // Opens the screen with the draws `money` and `idle` (indices into their lists).
  void Open(int money = 0, int idle = 0) {
    // The draws are queued before the screen shows, in the order it takes them: money, free
    // upgrades, idle time. Swapping them would give a reward the wrong index.
    rig.random->PushInt(money);
    rig.random->PushInt(0);
    rig.random->PushInt(idle);
    Show(*screen);
  }
  bool Active(const UIPopup* popup) const { return popup->gameObject().activeSelf(); }
  // Unlike Active, this also needs every parent to be active, so an icon counts as shown only
  // while its screen is open.
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->activeInHierarchy(); }
  // The flag is true while more rewards of a take-all are still to come, and false for a single
  // reward or the last of the three.
  std::pair<RewardType, bool> Offered() const {
    return {rewardPopup->rewardData().rewardType, rewardPopup->rewardData().claimedAll};
  }
  int64_t Cauldrums() { return rig.save().persistentData->cauldrums; }

  UIPopupCauldron* screen = nullptr;
  UIPopupReward* rewardPopup = nullptr;
  // Declared before the watch whose callback fills it: members are destroyed in reverse order, so
  // the list outlives the callback.
  std::vector<std::pair<std::string, int64_t>> boards;
  test_support::LeaderboardWatch leaderboards{
      [this](const std::string& board, int64_t score) { boards.emplace_back(board, score); }};
};

TEST_F(CauldronScreenTest, ShowsTheRewardsDrawnAtEachOpening) {
  Open(0, 0);
  EXPECT_EQ(screen->moneyMultiplierText->text(), "x1.5");
  EXPECT_EQ(screen->freeUpgradesText->text(), "x3");
  EXPECT_EQ(screen->maxIdleTimeText->text(), "+1H");
  screen->Hide();
  // Index 1 in both lists gives 2 and 2, which shows that a new opening draws again.
  Open(1, 1);
  EXPECT_EQ(screen->moneyMultiplierText->text(), "x2");
  EXPECT_EQ(screen->maxIdleTimeText->text(), "+2H");
}

TEST_F(CauldronScreenTest, EachRewardOpensTheRewardPopupAndClosingEmptiesTheCauldronOnce) {
  struct Case {
    const char* button;
    RewardType type;
    double amount;
  };
  const std::vector<Case> cases{{"CauldronMoneyButton", RewardType::Cauldron, 1.5},
                                {"CauldronUpgradesButton", RewardType::FreeUpgrades, 3},
                                {"CauldronIdleTimeButton", RewardType::MaxIdleTime, 1}};
  int64_t opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The previous round emptied the cauldron, and the money round leaves 500 unclaimed, which
    // would fail the check for 0 in the rounds after it.
    rig.save().cauldron = 100;
    rig.save().unclaimedSoftAmount = 0;
    Open();
    Press(c.button);
    ++opened;
    // Emptied at once, before the reward is claimed.
    EXPECT_EQ(rig.save().cauldron, 0);
    EXPECT_EQ(Cauldrums(), opened);
    ASSERT_TRUE(Active(rewardPopup));
    EXPECT_EQ(Offered(), std::pair(c.type, false));
    EXPECT_DOUBLE_EQ(rewardPopup->rewardData().amount, c.amount);
    // Further presses, a take-all and closes during the close animation do nothing more.
    for (const char* other : {"CauldronMoneyButton", "CauldronUpgradesButton", "CauldronIdleTimeButton"}) Press(other);
    screen->OnClaimAll();
    screen->Close();
    // An accepted take-all would show here as a true flag, and a later press as another reward
    // type.
    EXPECT_EQ(Offered(), std::pair(c.type, false));
    // The multiplier pays only what it adds: 1000 x 1.5 - 1000 = 500.
    EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, c.type == RewardType::Cauldron ? 500 : 0);
    EXPECT_EQ(Cauldrums(), opened);
    rig.runner.StepSeconds(0.5);
    EXPECT_FALSE(Active(screen));
    // Hidden so that the next round's check proves a new opening of the popup.
    rewardPopup->Hide();
  }
  // The board receives the running total, once per emptying, not a 1 each time.
  const std::vector<std::pair<std::string, int64_t>> expected{
      {"total_cauldrums", 1}, {"total_cauldrums", 2}, {"total_cauldrums", 3}};
  EXPECT_EQ(boards, expected);
}

TEST_F(CauldronScreenTest, ClosingWithoutAChoiceEmptiesTheCauldronAndHidingDoesNot) {
  Open();
  screen->Hide();  // the welcome-back screen hides it
  EXPECT_EQ(rig.save().cauldron, 100);
  EXPECT_TRUE(boards.empty());
  Open();
  Press("CauldronCloseButton");
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Active(screen));
  EXPECT_FALSE(Active(rewardPopup));
  EXPECT_EQ(rig.save().cauldron, 0);
  EXPECT_EQ(Cauldrums(), 1);
  // Nothing can be taken while it closes.
  Open();
  // No time is stepped after the close, so the press below lands during the animation.
  screen->Close();
  Press("CauldronMoneyButton");
  EXPECT_FALSE(Active(rewardPopup));
}

TEST_F(CauldronScreenTest, OneGemTakesAllThreeRewardsOneAfterAnother) {
  // Two gems, so that a second charge would show: one payment leaves 1, two would leave 0.
  rig.save().hardAmount = 2;
  Open();
  EXPECT_TRUE(Shown(screen->claimAllButton));
  EXPECT_TRUE(Shown(screen->iconSkip));
  EXPECT_FALSE(Shown(screen->iconAd));
  Press("CauldronTakeAllButton");
  screen->OnClaimAll();  // a second press during the close animation
  EXPECT_DOUBLE_EQ(rig.save().hardAmount, 1);
  EXPECT_EQ(Cauldrums(), 1);
  ASSERT_TRUE(Active(rewardPopup));
  EXPECT_EQ(Offered(), std::pair(RewardType::Cauldron, true));
  // The money reward is already on show, so only the two that follow are listed.
  const std::vector<std::pair<RewardType, bool>> chain{{RewardType::FreeUpgrades, true}, {RewardType::MaxIdleTime, false}};
  for (const auto& next : chain) {
    ASSERT_TRUE(rig.runner.Click("RewardClaimButton"));
    rig.runner.StepSeconds(1);
    ASSERT_TRUE(Active(rewardPopup));
    EXPECT_EQ(Offered(), next);
  }
  ASSERT_TRUE(rig.runner.Click("RewardClaimButton"));
  rig.runner.StepSeconds(1);
  EXPECT_FALSE(Active(rewardPopup));
  EXPECT_FALSE(Active(screen));
  EXPECT_EQ(rig.save().freeUpgrades, 3);
  // The drawn bonus of 1 hour is saved in seconds.
  EXPECT_FLOAT_EQ(rig.save().idleTimeBonus, 3600);
  EXPECT_EQ(Cauldrums(), 1);
}

TEST_F(CauldronScreenTest, WithoutAGemTheTakeAllWaitsForItsAdvertisement) {
  rig.save().hardAmount = 0;
  Open();
  // With no gem and no advertisement loaded there is no way to pay, so the button stays hidden.
  EXPECT_FALSE(Shown(screen->claimAllButton));  // none is ready
  screen->Hide();

  test_support::Advertisements ads(rig.engine, rig.runner);
  ads.Load();
  Open();
  EXPECT_TRUE(Shown(screen->claimAllButton));
  EXPECT_TRUE(Shown(screen->iconAd));
  EXPECT_FALSE(Shown(screen->iconSkip));
  Press("CauldronTakeAllButton");
  EXPECT_EQ(ads.service.shows.size(), 1u);
  // An advertisement watched for another purpose must not pay here; the half second would be
  // enough for a wrongly started close to finish.
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Welcomeback);
  rig.runner.StepSeconds(0.5);
  EXPECT_TRUE(Active(screen));
  EXPECT_FALSE(Active(rewardPopup));
  EXPECT_EQ(rig.save().cauldron, 100);
  ads.service.DeliverWatched(0.01);  // the advertisement the screen asked for
  // A repeated event must not pay again: the unclaimed amount stays at 500 and the count at 1.
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Cauldron);  // during the close
  EXPECT_EQ(Offered(), std::pair(RewardType::Cauldron, true));
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 500);
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Active(screen));
  EXPECT_EQ(rig.save().cauldron, 0);
  EXPECT_EQ(Cauldrums(), 1);
}

TEST_F(CauldronScreenTest, AbsentOrEmptyRewardListsGiveNothing) {
  rig.settings().cauldronMoneyMultiplier.reset();
  rig.settings().cauldronFreeUpgrades = std::vector<float>{};
  rig.settings().cauldronIdleTimeIncrease.reset();
  // Index 5 lies outside every list, yet absent and empty lists alike must give 0.
  Open(5, 5);
  EXPECT_EQ(screen->moneyMultiplierText->text(), "x0");
  EXPECT_EQ(screen->freeUpgradesText->text(), "x0");
  EXPECT_EQ(screen->maxIdleTimeText->text(), "+0H");
  // A reward worth nothing can still be chosen, and the popup opens with amount 0.
  Press("CauldronUpgradesButton");
  EXPECT_EQ(Offered(), std::pair(RewardType::FreeUpgrades, false));
  EXPECT_DOUBLE_EQ(rewardPopup->rewardData().amount, 0);
}

}  // namespace
