// The advertisement buttons of the real game scene: without a gem each plays an advertisement for
// its own placement through AdsManager, and the screen pays its reward only when that
// advertisement's reward arrives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ads/recording_rewarded_ads.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_scene_run.hpp"
#include "screens/cauldron/ui_popup_cauldron.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "services/ads/ads_manager.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace {

using game::PopupManager;
using game::RewardType;
using scene_test::GameSceneRun;

bool RewardPopupShown() { return PopupManager::Instance->rewardPopup.base()->gameObject().activeSelf(); }
// Refers to the popup's current data, so it describes the offer on show only while
// RewardPopupShown holds.
const game::RewardData& Offered() { return PopupManager::Instance->rewardPopup->rewardData(); }

TEST(AdvertisementScene, EachScreensAdvertisementPaysItsOwnReward) {
  struct Case {
    const char* screen;
    // Brings the game into a state in which the button can be clicked.
    std::function<void(GameSceneRun&)> open;
    const char* button;
    // Whether the screen's reward has been paid.
    std::function<bool(GameSceneRun&)> paid;
  };
  // The welcome back popup is set up with 150 and must offer 300, the doubled amount. The cauldron
  // is filled before its popup opens, so that there is something to take.
  const Case cases[] = {
      {"welcome back", [](GameSceneRun&) { PopupManager::Instance->welcomeBackPopup->Setup(150, 3600, false); },
       "WelcomeBackDoubleButton",
       [](GameSceneRun& run) {
         return RewardPopupShown() && Offered().rewardType == RewardType::Soft && Offered().amount == 300 &&
                run.save().unclaimedSoftAmount == 300;
       }},
      {"cauldron",
       [](GameSceneRun& run) {
         run.save().cauldron = 100;
         PopupManager::Show(PopupManager::Instance->cauldronPopup);
       },
       "CauldronTakeAllButton",
       [](GameSceneRun&) { return RewardPopupShown() && Offered().rewardType == RewardType::Cauldron; }},
      {"forge", [](GameSceneRun&) { PopupManager::Show(PopupManager::Instance->forgePopup); }, "FreeLuckButton",
       [](GameSceneRun& run) { return run.save().forgeAdLuck == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    platform::RecordingRewardedAds ads;
    // Declared after the recorder and before the run, so destruction goes in the safe order: first
    // the game, then the slot, then the recorder they use.
    platform::ServiceSlot<platform::RewardedAds>::Scope slot(ads);
    GameSceneRun run;
    ASSERT_TRUE(run.started);
    run.runner->Step();
    // The start of the service and a loaded advertisement are delivered by hand, since the
    // recorder reports nothing by itself.
    ads.DeliverInitialized();
    ads.DeliverLoaded();
    // With no gems in the save, the click has to lead to an advertisement.
    run.save().hardAmount = 0;
    c.open(run);
    run.runner->StepSeconds(1);
    ASSERT_TRUE(run.runner->Click(c.button));
    run.runner->Step(2);  // pressed, then released
    ASSERT_EQ(ads.shows.size(), 1u);
    ASSERT_TRUE(game::AdsManager::Instance->IsWatching());
    run.runner->StepSeconds(1);
    EXPECT_FALSE(c.paid(run));  // not before the reward

    // Revenue and closing arrive without a watched report, so neither may count as the reward.
    ads.DeliverRevenuePaid(nullptr);
    ads.DeliverHidden();  // closed early: no reward
    run.runner->StepSeconds(1);
    EXPECT_FALSE(c.paid(run));
    EXPECT_FALSE(game::AdsManager::Instance->IsWatching());

    // The first advertisement is used up, so another must be loaded before the same button can
    // show one.
    ads.DeliverLoaded();
    ASSERT_TRUE(run.runner->Click(c.button));
    run.runner->Step(2);
    ASSERT_EQ(ads.shows.size(), 2u);
    ads.DeliverWatched(0.01);
    run.runner->StepSeconds(1);
    EXPECT_TRUE(c.paid(run));
    // The balance is still zero, so the reward did not come with a change in gems.
    EXPECT_DOUBLE_EQ(run.save().hardAmount, 0);
  }
}

}  // namespace
