// The idle reward in the real game: hours after the last save the game starts with the welcome-back
// screen, pays its coins once (or doubled for a gem) through the reward popup, and a restart right
// after the claim offers nothing again.
#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "scenes/game_scene_run.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace {

// Plays one save through three runs of the game: the first stores a baseline, the second resumes
// it three hours on and claims the reward, the third resumes it shortly after the claim. The runs
// share only the save folder, so each result must be saved before its run ends. The whole sequence
// is repeated for the plain and the doubled claim.
constexpr double kHoursAway = 3;

using scene_test::GameSceneRun;

game::UIPopupWelcomeBack& WelcomeBack() { return *game::PopupManager::Instance->welcomeBackPopup.get(); }
bool WelcomeBackShown() { return WelcomeBack().gameObject().activeSelf(); }
bool RewardPopupShown() { return game::PopupManager::Instance->rewardPopup.base()->gameObject().activeSelf(); }

TEST(WelcomeBackScene, HoursAwayArePaidOnceAndARestartPaysNothingTwice) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled for a gem" : "claimed once");
    std::filesystem::path folder;
    double coinsBefore = 0;
    {
      GameSceneRun first;
      ASSERT_TRUE(first.started);
      // The single gem is what the doubled claim spends. The plain claim must leave it untouched.
      first.save().hardAmount = 1;
      coinsBefore = first.save().softAmount;
      game::DataManager::Instance->Save();
      // Keeps the folder beyond this scope, because the next run loads its save from there.
      first.keepFolder = true;
      folder = first.folder;
    }
    double paid = 0;
    {
      GameSceneRun later(engine::SystemLanguage::English, GameSceneRun::Resume{folder, kHoursAway * 3600});
      ASSERT_TRUE(later.started);
      later.runner->StepSeconds(1.5);
      ASSERT_TRUE(WelcomeBackShown());
      const double offered = WelcomeBack().reward;
      ASSERT_GT(offered, 0);
      paid = doubled ? 2 * offered : offered;
      ASSERT_TRUE(later.runner->Click(doubled ? "WelcomeBackDoubleButton" : "WelcomeBackClaimButton"));
      later.runner->StepSeconds(1);
      ASSERT_TRUE(RewardPopupShown());
      // The coins are only pending at this point. An offer of 40 gives 40 or, doubled, 80 here,
      // and softAmount receives them after the reward popup's own claim.
      EXPECT_DOUBLE_EQ(later.save().unclaimedSoftAmount, paid);
      EXPECT_DOUBLE_EQ(later.save().hardAmount, doubled ? 0 : 1);
      ASSERT_TRUE(later.runner->Click("RewardClaimButton"));
      later.runner->StepSeconds(3);  // the coins fly to the counter
      EXPECT_FALSE(RewardPopupShown());
      EXPECT_FALSE(WelcomeBackShown());
      EXPECT_NEAR(later.save().softAmount, coinsBefore + paid, 1e-6);
      EXPECT_DOUBLE_EQ(later.save().unclaimedSoftAmount, 0);
      game::DataManager::Instance->Save();
      later.keepFolder = true;
    }
    // The offset is 10830 seconds against the claiming run's 10800. If the claim had not moved the
    // idle start forward, three hours would be offered again.
    GameSceneRun restarted(engine::SystemLanguage::English, GameSceneRun::Resume{folder, kHoursAway * 3600 + 30});
    ASSERT_TRUE(restarted.started);
    restarted.runner->StepSeconds(2);
    EXPECT_FALSE(WelcomeBackShown());
    EXPECT_FALSE(RewardPopupShown());
    EXPECT_NEAR(restarted.save().softAmount, coinsBefore + paid, 1e-6);
  }
}

}  // namespace
