// The welcome-back screen built as the game scene builds it, with the reward popup it pays through:
// its texts and bar, the claim once, the gem double, and advertisements of other placements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/number_helper.hpp"
#include "scenes/reward_popup_builder.hpp"
#include "scenes/welcome_back_popup_builder.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "support/advertisements.hpp"
#include "support/screen_fixture.hpp"
#include "ui/popups/ui_popup_reward.hpp"

using namespace game;

namespace {

// Follows the welcome-back screen from opening to payout. The fixture builds it together with the
// reward popup, and Open hands it the coins and the seconds away. Its texts and bar are read
// first; then a claim, a gem or a watched advertisement passes the reward on, which shows in the
// reward popup's data and in the save's unclaimed coins. This helper writes the amount as the
// screen is expected to show it.
std::string Bouncing(double amount) {
  return "<bounce>+" + NumberHelper::ReturnFormattedNumber(amount, 100, true) + "</bounce>";
}

class WelcomeBackTest : public ::testing::Test, public test_support::ScreenFixture {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildWelcomeBackPopup(rig.engine, rig.sceneParts());
      scenes::BuildRewardPopup(rig.engine, rig.sceneParts());
    }
    // Both pointers are borrowed from the rig's popups, so they are valid only while the rig keeps
    // those popups.
    screen = rig.popups->welcomeBackPopup.get();
    rewardPopup = rig.popups->rewardPopup.get();
    // Only the two time texts are translated. The titles have no entry, which is why the tests
    // expect their bare keys on the screen.
    rig.dataManager->gameData->gameData->translations =
        TranslationTable{{"en", {{"idle_reward.time_offline", "{0} of {1}"}, {"idle_reward.time_offline_bonus", "{0} of {1}+"}}}};
    rig.dataManager->translations.Install(&*rig.dataManager->gameData->gameData->translations);
    InstalledContent::Current().translations = &rig.dataManager->translations;
    rig.settings().idleInitialTime = 2;
  }

  void Open(double coins, float seconds, bool warp = false) {
    screen->Setup(coins, seconds, warp);
    LetOpen();
  }
  bool Active(const UIPopup* popup) const { return popup->gameObject().activeSelf(); }
  // Takes the parents into account, unlike Active, which reads the object's own flag. A button
  // inside a hidden screen counts as not shown, so these checks need the screen open.
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->activeInHierarchy(); }

  UIPopupWelcomeBack* screen = nullptr;
  UIPopupReward* rewardPopup = nullptr;
};

TEST_F(WelcomeBackTest, ShowsTheRewardItsDoubleAndTheHoursCountedAgainstTheLimit) {
  struct Case {
    float bonusSeconds, awaySeconds;
    bool warp;
    std::string title, idle;
    float bar;
  };
  // The limit is 2 hours plus the bonus, which is saved in seconds. 1800 seconds away is 0.5 of 2,
  // a bar of 0.25; with a bonus of 1800 seconds the limit becomes 2.5, and one hour away fills 1 /
  // 2.5 = 0.4.
  const std::vector<Case> cases{
      {0, 3 * 3600, false, "idle_reward.welcome_back_title", "2 of 2", 1},  // capped at the limit
      {0, 1800, false, "idle_reward.welcome_back_title", "0.5 of 2", 0.25f},
      {1800, 3600, true, "idle_reward.multiplier_warp_title", "1 of 2.5+", 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idle);
    rig.save().idleTimeBonus = c.bonusSeconds;
    Open(1500, c.awaySeconds, c.warp);
    EXPECT_EQ(screen->textReward->text(), Bouncing(1500));
    EXPECT_EQ(screen->textDoubleReward->text(), Bouncing(3000));
    EXPECT_EQ(screen->titleText->text(), c.title);
    EXPECT_EQ(screen->idleText->text(), c.idle);
    EXPECT_FLOAT_EQ(screen->idleBarImage->fillAmount(), c.bar);
    EXPECT_EQ(rig.SoundsNamed("Animation_reward_special"), 1u);
    // An open screen ignores a new reward, so it has to be hidden before the next case. The sounds
    // are cleared as well, because each case expects exactly one.
    screen->Hide();
    rig.sounds.clear();
  }
  // No limit at all: the bar reads full or empty, never NaN.
  rig.settings().idleInitialTime = 0;
  // With a limit of zero the share would be 100 / 0 or 0 / 0. Some time away must read as full and
  // none as empty.
  rig.save().idleTimeBonus = 0;
  Open(10, 100);
  EXPECT_FLOAT_EQ(screen->idleBarImage->fillAmount(), 1);
  screen->Hide();
  Open(10, 0);
  EXPECT_FLOAT_EQ(screen->idleBarImage->fillAmount(), 0);
}

TEST_F(WelcomeBackTest, AnOpenScreenKeepsItsReward) {
  Open(100, 600);
  Open(999, 600);
  EXPECT_DOUBLE_EQ(screen->reward, 100);
  EXPECT_EQ(screen->textReward->text(), Bouncing(100));
}

TEST_F(WelcomeBackTest, TheClaimPaysOnceThroughTheRewardPopup) {
  Open(1500, 3600);
  Press("WelcomeBackClaimButton");
  screen->Claim();  // again, during the close animation
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Active(screen));
  EXPECT_EQ(rig.SoundsNamed("Animation_reward_special_loop_stop"), 2u);
  ASSERT_TRUE(Active(rewardPopup));
  EXPECT_EQ(rewardPopup->rewardData().rewardType, RewardType::Soft);
  EXPECT_DOUBLE_EQ(rewardPopup->rewardData().amount, 1500);
  EXPECT_TRUE(rewardPopup->rewardData().welcomeBack);
  // A second claim would have made this 3000.
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 1500);
  // Doubling after the claim spends nothing.
  rig.save().hardAmount = 3;
  // The save holds gems at this point, so the double could be paid for. The earlier claim has to
  // stop it before a gem is taken.
  screen->ShowAd();
  EXPECT_DOUBLE_EQ(rig.save().hardAmount, 3);
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 1500);
}

TEST_F(WelcomeBackTest, OneGemDoublesTheRewardOnce) {
  rig.save().hardAmount = 3;
  test_support::Advertisements ads(rig.engine, rig.runner);
  // An advertisement is ready as well, which shows that the gem goes first: the skip icon replaces
  // the advertisement icon and nothing is played.
  ads.Load();
  Open(1500, 3600);
  EXPECT_TRUE(Shown(screen->buttonAdReward));
  EXPECT_TRUE(Shown(screen->iconSkip));
  EXPECT_FALSE(Shown(screen->iconAd));
  Press("WelcomeBackDoubleButton");
  screen->ShowAd();  // a second press during the close animation
  // Checked before any time passes: the gem is taken and the 3000 are handed over at the press,
  // not when the close animation ends.
  EXPECT_DOUBLE_EQ(rig.save().hardAmount, 2);
  EXPECT_TRUE(ads.service.shows.empty());
  EXPECT_DOUBLE_EQ(rewardPopup->rewardData().amount, 3000);
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 3000);
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Active(screen));
}

TEST_F(WelcomeBackTest, WithoutAGemTheDoubleButtonWaitsForAnAdvertisement) {
  rig.save().hardAmount = 0;
  Open(100, 3600);
  EXPECT_FALSE(Shown(screen->buttonAdReward));  // none is ready
  screen->Hide();

  test_support::Advertisements ads(rig.engine, rig.runner);
  ads.Load();
  Open(100, 3600);
  EXPECT_TRUE(Shown(screen->buttonAdReward));
  EXPECT_TRUE(Shown(screen->iconAd));
  EXPECT_FALSE(Shown(screen->iconSkip));
  Press("WelcomeBackDoubleButton");
  // The press only asks for the advertisement. The screen stays open and unpaid until that one has
  // been watched.
  EXPECT_EQ(ads.service.shows.size(), 1u);
  EXPECT_TRUE(Active(screen));

  // One watched for another placement neither closes the screen nor takes its reward.
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Cauldron);
  // Half a second is enough for the close animation in the other tests, so a screen still active
  // after it was not closing.
  rig.runner.StepSeconds(0.5);
  EXPECT_TRUE(Active(screen));
  EXPECT_FALSE(screen->claimed());
  ads.service.DeliverWatched(0.01);  // the advertisement the screen asked for
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(Active(screen));
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 200);
}

}  // namespace
