// The multipliers screen in the real game: the cells' order by kind, a double bought for gems with
// its countdown and its reward popup, the time warp's texts by the hero's swing and axe, the warp
// paid through the welcome-back screen with its cooldown counted down on the cell, and a warp that
// cannot be bought twice or while the welcome-back screen already shows a reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "core/misc.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "scenes/game_scene_run.hpp"
#include "screens/multipliers/ui_multiplier_cell.hpp"
#include "screens/multipliers/ui_popup_multipliers.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace {

using game::Multiplier;
using game::MultiplierType;
using game::UIMultiplierCell;
using scene_test::GameSceneRun;

// Fills the fields in declaration order and gives every kind the same description key, so a Damage
// entry made here carries the coins text too. The duration is in seconds: 3600 is shown as 1 h.
Multiplier Entry(const std::string& title, MultiplierType type, int costGems, int duration, int cooldown = 0) {
  return Multiplier{title, "multiplier.coins.description", type, costGems, "multiplier.duration_hours",
                    duration, cooldown};
}

// Costs 40 gems, warps 7200 s (2 h) and then cools down for 600 s (10:00). Its title is also the
// key under which the save keeps the cooldown.
const Multiplier kWarp{"multiplier.warp.title", "multiplier.warp.description", MultiplierType::Warp, 40,
                       "multiplier.duration_hours", 7200, 600};

// GoogleTest builds a new fixture for each test, so each has its own run. The tests put their
// content and save values in place before calling Open, because the cells are made when the screen
// opens.
class MultipliersScene : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test works on a scene that did
  // not start.
  void SetUp() override { ASSERT_TRUE(run.started); }

  // Replaces the whole list in the loaded game data. Cells already on the screen are not touched
  // here; the next opening makes cells from the new list.
  void UseMultipliers(std::vector<Multiplier> multipliers) {
    game::DataManager::Instance->gameData->gameData->multipliers = std::move(multipliers);
  }
  game::UIPopupMultipliers& Screen() const { return *game::PopupManager::Instance->multipliersPopup.get(); }
  game::UIPopupWelcomeBack& WelcomeBack() const { return *game::PopupManager::Instance->welcomeBackPopup.get(); }
  game::UIPopupReward& RewardPopup() const { return *game::PopupManager::Instance->rewardPopup.get(); }
  static bool Active(const game::UIPopup& popup) { return popup.gameObject().activeSelf(); }

  // Opens the screen through the main screen's button and lets it grow in.
  void Open() {
    // A failed ASSERT in a helper leaves only the helper: the test is marked as failed but carries
    // on after the call.
    ASSERT_TRUE(run.runner->Click("MultipliersButton"));
    run.runner->StepSeconds(0.5);
    ASSERT_TRUE(Active(Screen()));
  }
  // Follows the child order of the container, so an index here is the cell's place on the screen.
  // The pointers are borrowed from the scene and must be fetched again after a reopening, which
  // makes new cells.
  std::vector<UIMultiplierCell*> Cells() const {
    std::vector<UIMultiplierCell*> cells;
    engine::GameObject& list = *Screen().container.get();
    for (size_t i = 0; i < list.childCount(); ++i) cells.push_back(list.child(i)->GetComponent<UIMultiplierCell>());
    return cells;
  }
  // Through at(), a list that is too short throws instead of reading past its end.
  UIMultiplierCell& Cell(size_t i) const { return *Cells().at(i); }
  static bool Enabled(const UIMultiplierCell& cell) { return cell.buyButton->interactable; }

  // The fitness upgrade's place in its table (0: no automatic swing) and the axe's damage.
  void SwingWithAnAxe(int fitnessLevelDiff, double axeDamage) {
    for (game::UpgradeSaveData& upgrade : run.save().upgradeSaveData)
      if (upgrade.upgradeType == game::UpgradeType::Fitness) upgrade.levelDiff = fitnessLevelDiff;
    // Checks that the save really swings, or does not, as asked: 20 must give a fitness value
    // above 0, and 0 must not. It also catches a save without a Fitness entry, where the loop
    // above would change nothing.
    ASSERT_EQ(game::UpgradeHelper::GetFitnessValueOf(run.save()) > 0, fitnessLevelDiff > 0);
    run.save().axeDamageV2 = axeDamage;
  }
  // Automatic swings and an axe that gets through the first enemy.
  void SwingWell() { SwingWithAnAxe(20, 1000); }
  static std::string T(const std::string& key) { return game::InstalledContent::Translations().t(key); }

  GameSceneRun run;
};

// The content order 1 Damage, 2 Warp, 3 Coins, 4 Warp must come out as 2, 4, 3, 1: sorted by kind,
// with the two warps keeping their order.
TEST_F(MultipliersScene, CellsComeWarpsFirstThenCoinsThenDamageEachInContentOrder) {
  UseMultipliers({Entry("1", MultiplierType::Damage, 1, 3600), Entry("2", MultiplierType::Warp, 1, 3600),
                  Entry("3", MultiplierType::Coins, 1, 3600), Entry("4", MultiplierType::Warp, 1, 3600)});
  Open();
  // The second pass compares the full list again, so cells left over from the first opening would
  // show up as extra titles.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening == 0 ? "first opening" : "reopened: the cells are made afresh");
    std::vector<std::string> titles;
    for (UIMultiplierCell* cell : Cells()) titles.push_back(cell->multiplier().title);
    EXPECT_EQ(titles, (std::vector<std::string>{"2", "4", "3", "1"}));
    Screen().Close();
    run.runner->StepSeconds(0.5);
    EXPECT_FALSE(Active(Screen()));
    Open();
  }
}

TEST_F(MultipliersScene, ADoubleForTenOfTwentyFiveGemsStartsItsCountdownAndIsShownInTheRewardPopup) {
  // The pointers to members let the same steps run on the coin and the damage countdown, each with
  // its own button name and reward type.
  struct Case {
    MultiplierType type;
    int32_t game::SaveData::*countdown;
    int32_t game::SaveData::*maxCountdown;
    game::RewardType shown;
    const char* button;
  };
  const Case cases[] = {
      {MultiplierType::Coins, &game::SaveData::coinMultiplierCountdown, &game::SaveData::maxCoinMultiplierCountdown,
       game::RewardType::Coins2x, "MultiplierBuyCoins"},
      {MultiplierType::Damage, &game::SaveData::damageMultiplierCountdown,
       &game::SaveData::maxDamageMultiplierCountdown, game::RewardType::Damage2x, "MultiplierBuyDamage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    UseMultipliers({Entry("x2", c.type, 10, 3600)});
    run.save().hardAmount = 25;
    Open();
    // The reference stays good through the purchase, since the screen is not reopened until the
    // next pass.
    UIMultiplierCell& cell = Cell(0);
    EXPECT_EQ(cell.titleText->text(), "x2");
    // The same text is expected for both kinds because Entry gives them the same description key.
    EXPECT_EQ(cell.descText->text(), "Twice the coins for 1 h");
    EXPECT_EQ(cell.badgeText->text(), "1 h");
    EXPECT_EQ(cell.buttonPriceText->text(), "10");
    ASSERT_TRUE(Enabled(cell));

    ASSERT_TRUE(run.runner->Click(c.button));
    run.runner->Step(2);
    EXPECT_DOUBLE_EQ(run.save().hardAmount, 15);
    EXPECT_EQ(run.save().*c.countdown, 3600);
    EXPECT_EQ(run.save().*c.maxCountdown, 3600);
    ASSERT_TRUE(Active(RewardPopup()));
    EXPECT_EQ(RewardPopup().rewardData().rewardType, c.shown);
    EXPECT_DOUBLE_EQ(RewardPopup().rewardData().amount, 3600);
    // Still affordable, but the running double cannot be bought again until it has run out.
    EXPECT_FALSE(Enabled(cell));
    run.runner->StepSeconds(2);
    EXPECT_FALSE(Enabled(cell));
    // Cuts the hour down to its last second. The 2.1 s that follow leave room for the tick
    // wherever it falls, and the countdown must stop at 0, not run below it.
    run.save().*c.countdown = 1;
    run.runner->StepSeconds(2.1);
    EXPECT_EQ(run.save().*c.countdown, 0);
    EXPECT_TRUE(Enabled(cell));

    // Both popups must be out of the way before the next pass, whose Open makes a cell for the
    // other kind.
    RewardPopup().Hide();
    Screen().Hide();
  }
}

// A content's negative price or duration would hand out gems or start a countdown below zero.
TEST_F(MultipliersScene, ADoubleWithANegativePriceAndDurationTakesAndGivesNothing) {
  UseMultipliers({Entry("x2", MultiplierType::Coins, -20, -3600)});
  run.save().hardAmount = 5;
  Open();
  ASSERT_TRUE(run.runner->Click("MultiplierBuyCoins"));
  run.runner->Step(2);
  // Spending -20 would have raised the 5 gems to 25.
  EXPECT_DOUBLE_EQ(run.save().hardAmount, 5);
  EXPECT_EQ(run.save().coinMultiplierCountdown, 0);
  EXPECT_EQ(run.save().maxCoinMultiplierCountdown, 0);
}

TEST_F(MultipliersScene, AWarpSaysWhyItWouldEarnNothingAndCannotBeBoughtThen) {
  UseMultipliers({kWarp});
  // More than the price of 40, so a disabled button below comes from the swing or the axe and not
  // from a lack of gems.
  run.save().hardAmount = 100;
  struct Case {
    const char* what;
    int fitnessLevelDiff;
    double axeDamage;
    std::string description;  // empty: the coins it earns
  };
  const Case cases[] = {
      {"no automatic swing", 0, 1000, T("multiplier.warp.axe-no-auto-swing")},
      {"an axe that does no damage", 20, 0, T("multiplier.warp.axe-makes-no-damage")},
      {"swinging with a good axe", 20, 1000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwingWithAnAxe(c.fitnessLevelDiff, c.axeDamage);
    Open();
    UIMultiplierCell& cell = Cell(0);
    // Uses the warp's own 7200 s, so the text is compared with what the game itself works out for
    // this swing and axe.
    const double reward = game::GameManager::Instance->CalculateIdleReward(7200, true);
    if (c.description.empty()) {
      ASSERT_GT(reward, 0);
      EXPECT_EQ(cell.descText->text(), "Collect " + game::NumberHelper::ReturnFormattedNumber(reward, 100, true) +
                                           " coins right now");
      EXPECT_TRUE(Enabled(cell));
    } else {
      EXPECT_EQ(cell.descText->text(), c.description);
      EXPECT_FALSE(Enabled(cell));
    }
    EXPECT_EQ(cell.badgeText->text(), "2 h");
    Screen().Hide();
  }
}

TEST_F(MultipliersScene, AWarpPaysThroughTheWelcomeBackScreenAndItsCellCountsTheCooldownDown) {
  UseMultipliers({kWarp});
  run.save().hardAmount = 100;
  SwingWell();
  Open();
  UIMultiplierCell& cell = Cell(0);
  // Worked out before the purchase, to be compared with what the welcome-back screen then offers.
  const double reward = game::GameManager::Instance->CalculateIdleReward(7200, true);
  ASSERT_GT(reward, 0);

  ASSERT_TRUE(run.runner->Click("MultiplierBuyWarp"));
  run.runner->Step(2);
  EXPECT_DOUBLE_EQ(run.save().hardAmount, 60);
  EXPECT_EQ(run.save().multipliersCooldown.at(kWarp.title), 600);
  ASSERT_TRUE(Active(WelcomeBack()));
  EXPECT_DOUBLE_EQ(WelcomeBack().reward, reward);
  EXPECT_EQ(WelcomeBack().titleText->text(), T("idle_reward.multiplier_warp_title"));
  EXPECT_EQ(cell.buttonPriceText->text(), "10:00");
  // The 60 gems left would pay for another warp, so it is the cooldown that holds the button.
  EXPECT_FALSE(Enabled(cell));

  run.runner->StepSeconds(3);
  // Only a drop below 600 is asked for, as the exact count depends on where the ticks fall; the
  // cell's text is then checked against the value just read.
  const int left = run.save().multipliersCooldown.at(kWarp.title);
  EXPECT_LT(left, 600);
  EXPECT_EQ(cell.buttonPriceText->text(), game::Misc::ToTime(float(left), false));
  // The button comes back only once the entry has run down to 0; then the price is shown again.
  run.save().multipliersCooldown[kWarp.title] = 2;
  // Four seconds cover the 2 s left with room to spare. The button is checked only while the entry
  // is above 0, since the tick that ends it may fall anywhere within a step.
  for (int second = 0; second < 4; ++second) {
    run.runner->StepSeconds(1);
    const auto entry = run.save().multipliersCooldown.find(kWarp.title);
    if (entry != run.save().multipliersCooldown.end() && entry->second > 0) {
      EXPECT_FALSE(Enabled(cell)) << second;
    }
  }
  // A finished cooldown is removed from the save, not kept as 0.
  EXPECT_FALSE(run.save().multipliersCooldown.contains(kWarp.title));
  EXPECT_TRUE(Enabled(cell));
  EXPECT_EQ(cell.buttonPriceText->text(), "40");
}

// Presses the warp's button from inside the wallet's redraw, as a second tap in the same frame would.
UIMultiplierCell* gPressedAgain = nullptr;
// Does nothing while the pointer is null, so wallet updates outside the armed moment pass through
// without a press.
void PressTheWarpAgain() {
  if (UIMultiplierCell* cell = gPressedAgain) {
    // Cleared before the press, because a spend inside that press would redraw the wallet and come
    // back here without end. The null also tells the test that the callback ran.
    gPressedAgain = nullptr;
    cell->buyButton->Press();
  }
}

TEST_F(MultipliersScene, AWarpIsBoughtOnceEvenWhenPressedAgainInsideItsOwnSpend) {
  UseMultipliers({kWarp});
  run.save().hardAmount = 100;
  SwingWell();
  Open();
  // Armed only after the screen is open, so that the first wallet update to use it is the one from
  // the purchase.
  gPressedAgain = &Cell(0);
  game::EventBroker::RegisterEvent(game::EventManagerEnum::WALLET_UPDATE,
                                   game::EventBroker::EventCallback<>::Of<&PressTheWarpAgain>());
  // No frame is stepped after this press, so everything checked below happened inside the call.
  Cell(0).buyButton->Press();
  EXPECT_EQ(gPressedAgain, nullptr) << "the redraw ran";
  // A second purchase would have left 20.
  EXPECT_DOUBLE_EQ(run.save().hardAmount, 60);
  EXPECT_EQ(run.save().multipliersCooldown.at(kWarp.title), 600);
  EXPECT_TRUE(Active(WelcomeBack()));
}

TEST_F(MultipliersScene, AWarpBuysNothingWhileTheWelcomeBackScreenIsOpenOrClosing) {
  UseMultipliers({kWarp});
  run.save().hardAmount = 100;
  SwingWell();
  Open();
  // The 123 coins serve as a marker: if a warp replaced the pending reward, the check in the loop
  // would see another amount.
  WelcomeBack().Setup(123, 3600, false);
  run.runner->StepSeconds(0.5);
  // The first pass finds the screen open; the Close and single frame at its end leave it still
  // closing for the second.
  for (const char* when : {"open", "closing"}) {
    SCOPED_TRACE(when);
    // The button is enabled and 100 gems cover the price, so the refusal has to come from the
    // purchase itself.
    ASSERT_TRUE(Enabled(Cell(0)));
    Cell(0).buyButton->Press();
    EXPECT_DOUBLE_EQ(run.save().hardAmount, 100);
    EXPECT_FALSE(run.save().multipliersCooldown.contains(kWarp.title));
    EXPECT_DOUBLE_EQ(WelcomeBack().reward, 123);
    WelcomeBack().Close();
    run.runner->Step(1);
  }
}

}  // namespace
