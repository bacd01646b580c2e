// The reward popup built as the game scene builds it: its look for each kind of reward, the booking
// at Setup, each claim path and the cauldron's claim-all chain through the game loop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "data/number_helper.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "scenes/cauldron_popup_builder.hpp"
#include "scenes/cauldron_widget_builder.hpp"
#include "scenes/game_manager_builder.hpp"
#include "scenes/reward_popup_builder.hpp"
#include "support/forgehud_rig.hpp"
#include "screens/cauldron/ui_popup_cauldron.hpp"
#include "ui/hud/cauldron_controller.hpp"
#include "ui/popups/ui_popup_reward.hpp"

using namespace game;

namespace {

// Expected texts use the game's own formatter, so the rows check how a text is put together and
// not how a number is written.
std::string Rfn(double amount) { return NumberHelper::ReturnFormattedNumber(amount, 100, true); }

// Joins the reward popup, the cauldron widget and screen, and the game loop, because a claim
// touches all of them: it pays into the save, redraws the cauldron and may open the next reward.
class RewardPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::BuildScope scope(rig.engine);
    scenes::GameManagerFields fields;
    // The widget is built before the game manager, which receives it through its fields.
    fields.cauldron = cauldron = scenes::BuildCauldronWidget(rig.engine, rig.canvas);
    loop = scenes::BuildGameManager(rig.engine, nullptr, fields);
    scenes::BuildCauldronPopup(rig.engine, rig.sceneParts());
    scenes::BuildRewardPopup(rig.engine, rig.sceneParts());
    // Read from the registry only after the builder has run, since that is what files the popup
    // there.
    popup = rig.popups->rewardPopup.get();
  }

  // Setup both books the reward and shows the popup; the wait lets the open animation end. Leaving
  // out the last argument gives a reward outside the claim-all chain.
  void Open(RewardType type, double amount, bool claimedAll = false) {
    popup->Setup({type, amount, claimedAll, false});
    rig.runner.StepSeconds(0.4);
  }
  bool ClaimButtonShown() const { return popup->claimButton->activeSelf(); }
  // Presses the claim button and lets the close animation and the coins' flight end.
  void PressClaim() {
    ASSERT_TRUE(rig.runner.Click("RewardClaimButton"));
    rig.runner.StepSeconds(1);
  }
  std::string Text() const { return popup->text->text(); }
  std::string ButtonText() const { return popup->claimButtonText->text(); }
  // Compares with the popup's own icon list. The slot is a position in that list and not the
  // number of the reward type, so each row names it separately.
  bool ShowsIcon(int slot) const { return popup->icon->sprite == popup->icons[size_t(slot)]; }

  forgehud_test::Rig rig;
  GameManager* loop = nullptr;
  UIPopupReward* popup = nullptr;
  CauldronController* cauldron = nullptr;
};

TEST_F(RewardPopupTest, EachKindShowsItsIconAndTextsAndBooksItsCoins) {
  struct Case {
    RewardType type;
    double amount;
    int slot;
    std::string button, text;
    double unclaimedSoft, unclaimedHard;  // booked from coins of 1000
  };
  const std::vector<Case> cases{
      {RewardType::Soft, 250, 0, "rewardpopup.button.claim", Rfn(250), 250, 0},
      {RewardType::Hard, 5, 4, "rewardpopup.button.claim", Rfn(5), 0, 5},
      {RewardType::Soft, -250, 0, "rewardpopup.button.claim", Rfn(0), 0, 0},  // below zero counts as 0
      {RewardType::Coins2x, 7200, 1, "rewardpopup.button.coins_2x", Rfn(2) + " H", 0, 0},
      {RewardType::Damage2x, 3600, 2, "rewardpopup.button.damage_2x", Rfn(1) + " H", 0, 0},
      {RewardType::Cauldron, 2.5, 3, "rewardpopup.button.claim", "x2.5 cauldron.multiply_money", 1500, 0},
      {RewardType::Cauldron, 1.0, 3, "rewardpopup.button.claim", "x1.1 cauldron.multiply_money", 100, 0},  // floored
      {RewardType::FreeUpgrades, 3.9, 5, "rewardpopup.button.claim", Rfn(3.9) + " cauldron.free_upgrades", 0, 0},
      {RewardType::MaxIdleTime, 0.5, 6, "rewardpopup.button.claim", "+0.5h cauldron.max_idle_time", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " amount " << c.amount);
    rig.save().softAmount = 1000;
    rig.save().unclaimedSoftAmount = 0;
    rig.save().unclaimedHardAmount = 0;
    Open(c.type, c.amount);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(ClaimButtonShown());
    EXPECT_TRUE(ShowsIcon(c.slot));
    EXPECT_EQ(ButtonText(), c.button);
    EXPECT_EQ(Text(), c.text);
    EXPECT_NEAR(rig.save().unclaimedSoftAmount, c.unclaimedSoft, 1e-9);
    EXPECT_DOUBLE_EQ(rig.save().unclaimedHardAmount, c.unclaimedHard);
    popup->Hide();
  }
  EXPECT_DOUBLE_EQ(popup->rewardData().amount, 0.5);

  // A number that is no kind books nothing and leaves the look as it was.
  Open(RewardType(6), 99);
  EXPECT_TRUE(ShowsIcon(6));
  EXPECT_EQ(Text(), "+0.5h cauldron.max_idle_time");
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 0);
}

// Follows booked coins to the balance: 1000 + 100 + 50 = 1150, with nothing left to pay
// afterwards.
TEST_F(RewardPopupTest, ACoinClaimPaysEverythingUnclaimedOnce) {
  rig.save().softAmount = 1000;
  rig.save().cauldron = 40;
  Open(RewardType::Soft, 100);
  Open(RewardType::Soft, 50);  // a second reward before the claim: shows the second, books both
  EXPECT_EQ(Text(), Rfn(50));
  // The second Setup finds the popup already open, and the sound is not started again.
  EXPECT_EQ(rig.SoundsNamed("Animation_reward_normal"), 1u);
  PressClaim();
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 1150);
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 0);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(rig.SoundsNamed("Animation_reward_normal_loop_stop"), 1u);
  EXPECT_EQ(cauldron->textProgress->text(), "<bounce>40%</bounce>");  // the cauldron redrawn

  // A cauldron claim also pays coins left unclaimed by an earlier coin reward.
  rig.save().unclaimedSoftAmount = 40;
  // Books 1150 x 0.5 = 575 on top of the 40 already waiting, so the claim pays 615 in one go.
  Open(RewardType::Cauldron, 1.5);  // half of 1150
  PressClaim();
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 1150 + 40 + 575);
  EXPECT_DOUBLE_EQ(rig.save().unclaimedSoftAmount, 0);
}

TEST_F(RewardPopupTest, TheClaimButtonGoesAtTheClaimSoASecondPressPaysNothing) {
  Open(RewardType::FreeUpgrades, 2);
  // Called directly, with no step after it, so the checks see the moment between the claim and the
  // end of the closing.
  popup->Claim();
  EXPECT_FALSE(ClaimButtonShown());
  EXPECT_TRUE(popup->gameObject().activeSelf());  // still closing
  // The button is already inactive, so the click finds no target. A second claim would have made
  // the free upgrades 4.
  EXPECT_FALSE(rig.runner.Click("RewardClaimButton"));
  rig.runner.StepSeconds(1);
  EXPECT_EQ(rig.save().freeUpgrades, 2);
}

TEST_F(RewardPopupTest, OtherClaimsPayTheirKind) {
  struct Case {
    RewardType type;
    double amount;
    int freeUpgrades;
    float idleTimeBonus;
  };
  const std::vector<Case> cases{
      {RewardType::FreeUpgrades, 3.9, 3, 0},  // truncated
      {RewardType::FreeUpgrades, std::nan(""), 0, 0},
      {RewardType::FreeUpgrades, 1e12, std::numeric_limits<int>::max(), 0},  // no overflow
      {RewardType::MaxIdleTime, 0.5, 0, 1800},
      // Drawn from the content: one below zero or not a number pays nothing.
      {RewardType::FreeUpgrades, -4, 0, 0},
      {RewardType::MaxIdleTime, -2, 0, 0},
      {RewardType::MaxIdleTime, std::nan(""), 0, 0},
      {RewardType::Coins2x, 7200, 0, 0},  // raised when bought: nothing here
      {RewardType::Damage2x, 7200, 0, 0},
      {RewardType::Hard, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " amount " << c.amount);
    rig.save().freeUpgrades = 0;
    rig.save().idleTimeBonus = 0;
    rig.save().softAmount = 10;
    rig.save().hardAmount = 1;
    Open(c.type, c.amount);
    PressClaim();
    EXPECT_EQ(rig.save().freeUpgrades, c.freeUpgrades);
    EXPECT_FLOAT_EQ(rig.save().idleTimeBonus, c.idleTimeBonus);
    EXPECT_DOUBLE_EQ(rig.save().softAmount, 10);
    EXPECT_DOUBLE_EQ(rig.save().hardAmount, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
  }
}

// The order is cauldron, free upgrades, idle time. Each link opens only after the popup has
// closed, because all of them share this one popup.
TEST_F(RewardPopupTest, TheClaimAllChainOpensEachNextRewardOnceThePopupHasClosed) {
  // The cauldron screen has closed; the chain reads the values it drew.
  UIPopupCauldron& screen = *rig.popups->cauldronPopup.get();
  // These two values become the amounts of the later links: two upgrades and one hour.
  screen.freeUpgrades = 2;
  screen.maxIdleTimeIncrease = 1;
  // Reads what the popup holds at the moment of the call, so it can be used again after each link.
  const auto offered = [&] { return std::pair(popup->rewardData().rewardType, popup->rewardData().claimedAll); };
  rig.save().softAmount = 100;
  Open(RewardType::Cauldron, 2, true);
  popup->Claim();
  EXPECT_EQ(offered(), std::pair(RewardType::Cauldron, true));  // the popup is still closing
  // Long enough for the close animation to end and the next reward to open in the same popup.
  rig.runner.StepSeconds(0.8);
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(offered(), std::pair(RewardType::FreeUpgrades, true));
  PressClaim();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  // The last link is offered with the claim-all flag off, and that is what stops the chain.
  EXPECT_EQ(offered(), std::pair(RewardType::MaxIdleTime, false));
  PressClaim();
  rig.runner.StepSeconds(1);
  EXPECT_FALSE(popup->gameObject().activeSelf());  // the idle time ends the chain
  // Each link paid once: 100 x (2 - 1) added to 100 coins gives 200, and one hour gives 3600
  // seconds.
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 200);
  EXPECT_EQ(rig.save().freeUpgrades, 2);
  EXPECT_FLOAT_EQ(rig.save().idleTimeBonus, 3600);

  // Without claim-all nothing follows.
  for (RewardType type : {RewardType::Cauldron, RewardType::FreeUpgrades}) {
    // The screen still holds its values from above, so only the missing flag keeps the next reward
    // from opening.
    Open(type, 2);
    PressClaim();
    rig.runner.StepSeconds(1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
  }
}

}  // namespace
