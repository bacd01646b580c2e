// The upgrade rules: prices, next values and what a purchase changes, from a fresh save.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/games/games_service.hpp"
#include "platform/service_slot.hpp"
#include "support/running_quest.hpp"
#include "upgrade_rig.hpp"

namespace upgrades_test {
namespace {

using Details = UpgradeCategoryDetails;

// Checks the arithmetic of upgrades and what a purchase does to the save. The price and step
// functions are static and are checked alone; the other tests share a fixture whose rig holds the
// save, the panels and a journal of what the game was told. A purchase runs through a panel's
// UpgradeItem, and the tests then read the category records, the coins and the journal. Records
// carry over from one purchase to the next, so the order of purchases inside a test decides the
// expected numbers.
TEST(UpgradeSteps, PricesDamageAndTradingStepsByLevel) {
  const std::vector<double> first25 = {10,  20,  30,  40,  50,  60,  70,  80,   90,   100,  150,  200, 300,
                                       400, 500, 600, 700, 800, 900, 1000, 1500, 2000, 3000, 4000, 5000};
  for (int level = 1; level <= 25; ++level) EXPECT_EQ(Details::CalculateUpgrade(level, 0), first25[size_t(level - 1)]) << level;
  EXPECT_EQ(Details::CalculateUpgrade(30, 0), 10000);
  EXPECT_EQ(Details::CalculateUpgrade(31, 0), 15000);
  // Level 3 costs 30 and the second argument takes 10 percent off, which leaves 27. Whole-number
  // division would turn 10/100 into 0 and leave the price at 30.
  EXPECT_DOUBLE_EQ(Details::CalculateUpgrade(3, 10), 27);  // the percent is a real division
  EXPECT_EQ(Details::CalculateUpgrade(-7, 0), 10);  // a damaged save's level never makes a negative price

  // The keys sit on both sides of a change: 19 and 20, 23 and 24, 39 and 40, 43 and 44. Moving one
  // of those limits by a single level therefore fails the test.
  const std::map<int, double> damage = {{1, 5},    {19, 5},    {20, 25},   {23, 25},   {24, 50},
                                        {39, 50},  {40, 250},  {43, 250},  {44, 500},  {60, 2500}, {64, 5000}};
  for (auto [level, step] : damage) EXPECT_EQ(Details::GetMaxMinValueForLevel(level), step) << level;
  const std::map<int, double> trading = {{1, 1}, {49, 1}, {50, 5}, {99, 5}, {100, 20}, {149, 20}, {150, 50}, {199, 50}, {200, 200}};
  for (auto [level, step] : trading) EXPECT_EQ(Details::GetTradingValueForLevel(level), step) << level;
}

class UpgradeRules : public ::testing::Test {
 protected:
  // UpgradeItem's outcome is not looked at here, so a refused purchase shows only in the records,
  // the coins or the journal. Tests that use this must give the save enough coins first.
  void Buy(UpgradeType type, bool free = false) { rig.panel(type).UpgradeItem(free); }
  UpgradeRig rig;
};

TEST_F(UpgradeRules, NextValuesOfAFreshSave) {
  struct Case {
    UpgradeType type;
    double next;
  };
  // Fitness: 19 steps of 1, then one of 2. Luck index 10 to 11. Blacksmith index 5 to 4 at
  // base 24. The damage and trading steps of level 1.
  for (const Case& c : {Case{UpgradeType::Fitness, 21}, Case{UpgradeType::MinDamage, 10}, Case{UpgradeType::MaxDamage, 15},
                        Case{UpgradeType::Luck, 38}, Case{UpgradeType::Blacksmith, 68}, Case{UpgradeType::Trading, 2}}) {
    // The two damage bounds share the step of 5, so 10 and 15 are the bounds 5 and 10 moved up
    // once. The cast is there because the scoped enum cannot be streamed into the failure message.
    EXPECT_DOUBLE_EQ(rig.panel(c.type).GetNextUpgradeValue(), c.next) << int(c.type);
  }
}

TEST_F(UpgradeRules, DamageUpgradesMoveBothBoundsLuckAndTheForgePrice) {
  rig.save().softAmount = 1000;
  Buy(UpgradeType::MinDamage);  // level 1: 10 coins
  EXPECT_EQ(rig.record(UpgradeType::MinDamage).value, 10);
  EXPECT_EQ(rig.record(UpgradeType::MaxDamage).value, 15);
  // The maximum rises along with the minimum, but its level does not. Its own first level is still
  // to be bought and still costs 10 coins below.
  EXPECT_EQ(rig.record(UpgradeType::MaxDamage).level, 0);
  // The fresh save's luck and blacksmith flags were set: each moves one step at once.
  EXPECT_EQ(rig.record(UpgradeType::Luck).levelDiff, 9);
  // Luck is worth three points per index: 9 gives 32, 8 gives 29 further down, and 11 gives the 38
  // expected as the next value of a fresh save.
  EXPECT_EQ(rig.record(UpgradeType::Luck).value, 32);
  EXPECT_EQ(rig.record(UpgradeType::Blacksmith).levelDiff, 6);
  EXPECT_EQ(rig.record(UpgradeType::Blacksmith).value, 131);  // index 6 at base 32 (damage level 2)
  EXPECT_EQ(rig.record(UpgradeType::Fitness).fitnessLevelDiffThreatCount, 1);

  Buy(UpgradeType::MaxDamage);  // level 1: 10 coins; the flags are set again, nothing moves
  EXPECT_EQ(rig.record(UpgradeType::MaxDamage).value, 20);
  EXPECT_EQ(rig.record(UpgradeType::Luck).levelDiff, 9);
  EXPECT_EQ(rig.record(UpgradeType::Luck).value, 32);
  // The first purchase used up the flag it found and this one sets it again. The step itself waits
  // for the next damage purchase, so luck and the forge price move on every second one.
  EXPECT_TRUE(rig.record(UpgradeType::Luck).levelDiffThreat);
  EXPECT_EQ(rig.record(UpgradeType::Blacksmith).levelDiff, 6);
  EXPECT_EQ(rig.record(UpgradeType::Blacksmith).value, 131);

  Buy(UpgradeType::MinDamage);  // level 2: 20 coins; the second of a pair moves both
  // The minimum goes from 10 to 15 here, which shows that buying the maximum in between left it
  // alone. Only a minimum purchase moves both bounds.
  EXPECT_EQ(rig.record(UpgradeType::MinDamage).value, 15);
  EXPECT_EQ(rig.record(UpgradeType::MaxDamage).value, 25);
  EXPECT_EQ(rig.record(UpgradeType::Luck).levelDiff, 8);
  EXPECT_EQ(rig.record(UpgradeType::Luck).value, 29);
  EXPECT_EQ(rig.record(UpgradeType::Blacksmith).levelDiff, 7);
  EXPECT_EQ(rig.record(UpgradeType::Blacksmith).value, 191);  // index 7 at base 40 (damage level 3)
  // Unlike the flags, this counter goes up with each damage purchase of either bound and is not
  // used up by the steps of the others.
  EXPECT_EQ(rig.record(UpgradeType::Fitness).fitnessLevelDiffThreatCount, 3);
  // Prices follow the level of the bought category, not the number of purchases: the minimum costs
  // 10 and then 20, the maximum 10, which leaves 960.
  EXPECT_EQ(rig.save().softAmount, 1000 - 10 - 10 - 20);
}

TEST_F(UpgradeRules, BlacksmithAtIndexZeroGivesTheBarePrice) {
  rig.save().softAmount = 1000;
  // The record is a reference into the save, so the checks after the purchase see the new values
  // without fetching it again. Index and price are stored separately and have to be set together.
  UpgradeSaveData& blacksmith = rig.record(UpgradeType::Blacksmith);
  blacksmith.levelDiff = 0;
  blacksmith.value = 24;
  Buy(UpgradeType::Blacksmith);
  EXPECT_EQ(blacksmith.levelDiff, -1);
  // The index still goes down to -1 and the level still counts, but the price stays at the base of
  // 24 instead of falling below it.
  EXPECT_EQ(blacksmith.value, 24);
  EXPECT_EQ(blacksmith.level, 1);
}

TEST_F(UpgradeRules, APurchasePaysTheShownPriceAndTellsTheGame) {
  rig.save().softAmount = 25;
  rig.save().persistentData->upgrades = 7;
  test_support::LeaderboardWatch::SignIn(*rig.dataManager, rig.content());
  // Cleared after the sign-in, so that only the purchase is compared. The journal is compared as a
  // whole, which makes the order part of the rule: payment, click sound, upgrade event, then the
  // score with the new total.
  rig.journal.clear();
  Buy(UpgradeType::Trading);
  EXPECT_EQ(rig.record(UpgradeType::Trading).value, 2);
  EXPECT_EQ(rig.save().softAmount, 15);
  EXPECT_EQ(rig.save().persistentData->upgrades, 8);
  // The wallet fires once for the gem part (0) and once for the coins.
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"WALLET_UPDATE", "WALLET_UPDATE", "sound UI_upgrades_click",
                                                   "UPGRADE 5", "score total_upgrades 8"}));
}

TEST_F(UpgradeRules, PurchasesThatCannotBePaidDoNothing) {
  struct Case {
    const char* what;
    double coins;
    int freeUpgrades;
    bool free;
    bool goesThrough;
  };
  // Each refused case has the other means of payment at hand. Nine coins with three free levels
  // must not fall back on a free one, and a free request with none left must not take 10 of the
  // 100 coins.
  for (const Case& c : {Case{"paid, 9 of 10 coins", 9, 3, false, false}, Case{"paid, 10 coins", 10, 3, false, true},
                        Case{"free, none left", 100, 0, true, false}, Case{"free, one left", 100, 1, true, true}}) {
    SCOPED_TRACE(c.what);
    UpgradeRig& fresh = rig;
    // The rig outlives the loop, so each case needs a save of its own. Otherwise the level bought
    // in the second case would still be there in the fourth, which expects level 1.
    fresh.FreshSave();
    fresh.save().softAmount = c.coins;
    fresh.save().freeUpgrades = c.freeUpgrades;
    fresh.journal.clear();
    fresh.panel(UpgradeType::Luck).UpgradeItem(c.free);
    EXPECT_EQ(fresh.record(UpgradeType::Luck).level, c.goesThrough ? 1 : 0);
    // A paid level never touches the free ones, a free level never the coins.
    const double coinsLeft = c.goesThrough && !c.free ? c.coins - 10 : c.coins;
    EXPECT_EQ(fresh.save().softAmount, coinsLeft);
    EXPECT_EQ(fresh.save().freeUpgrades, c.goesThrough && c.free ? c.freeUpgrades - 1 : c.freeUpgrades);
    EXPECT_EQ(fresh.Journaled("UPGRADE 3"), c.goesThrough);
  }
}

TEST_F(UpgradeRules, TheDamageTutorialStepLetsThreeLevelsOfEachBoundThrough) {
  rig.save().softAmount = 10000;
  rig.StartTutorialStep(2);
  rig.Open();
  UpgradeCategoryDetails& minDamage = rig.panel(UpgradeType::MinDamage);
  for (int i = 0; i < 3; ++i) minDamage.UpgradeItem(false);
  EXPECT_EQ(rig.record(UpgradeType::MinDamage).level, 3);
  // Read after the three levels went through, so the comparison below shows that the refused calls
  // cost nothing, whatever the first three did cost.
  const double coins = rig.save().softAmount;

  minDamage.UpgradeItem(false);  // the fourth waits for the end of the tutorial
  minDamage.UpgradeItem(true);
  EXPECT_EQ(rig.record(UpgradeType::MinDamage).level, 3);
  EXPECT_EQ(rig.save().softAmount, coins);
  EXPECT_TRUE(minDamage.tooltipObject->activeSelf());
  rig.runner.StepSeconds(4.1);
  EXPECT_FALSE(minDamage.tooltipObject->activeSelf());

  // Luck is not part of this tutorial step, so even its first level is refused and its own tooltip
  // explains why.
  rig.popup->ShowLuck();
  rig.panel(UpgradeType::Luck).UpgradeItem(false);
  EXPECT_EQ(rig.record(UpgradeType::Luck).level, 0);
  EXPECT_TRUE(rig.panel(UpgradeType::Luck).tooltipObject->activeSelf());
}

TEST_F(UpgradeRules, ALevelQuestCountsAllButTheLastPurchase) {
  struct Case {
    UpgradeType counted;
    QuestType quest;
    UpgradeType other;  // another category: not counted
  };
  const Case cases[] = {
      {UpgradeType::Trading, QuestType::REACH_TRADE_LEVEL, UpgradeType::Luck},
      {UpgradeType::Luck, QuestType::REACH_LUCK_LEVEL, UpgradeType::Trading},
      {UpgradeType::MinDamage, QuestType::REACH_MIN_DMG_LEVEL, UpgradeType::MaxDamage},
      {UpgradeType::MaxDamage, QuestType::REACH_MAX_DMG_LEVEL, UpgradeType::MinDamage},
      {UpgradeType::Blacksmith, QuestType::REACH_BLACKSMITH_LEVEL, UpgradeType::Fitness},
      {UpgradeType::Fitness, QuestType::REACH_AUTOSWING_LEVEL, UpgradeType::Blacksmith},
  };
  // The open customization screen follows each counted purchase.
  const engine::Label& shownProgress = *rig.popups->customizePopup->progressText;
  // A reference, not a copy: it follows the counter in the save through the resets and purchases
  // of all cases.
  const int& finished = rig.save().finishedQuests;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.quest));
    rig.save().questSaveData = {};
    rig.save().finishedQuests = 0;
    QuestSaveData& progress = test_support::RunQuest(*rig.customize, rig.content(), rig.save(), c.quest);
    // With a goal of 5 the label counts against 4. Three purchases show 3/4, and the fourth
    // finishes the quest while the stored value stays at 3.
    progress.progressGoal = 5;
    rig.popups->customizePopup->Show();
    rig.save().softAmount = 1e12;

    // For the damage quests this matters most: buying the minimum also raises the maximum's value,
    // yet it must not count as a level of the maximum.
    Buy(c.other);
    EXPECT_EQ(progress.currentValue, 0);
    for (int i = 0; i < 3; ++i) Buy(c.counted);
    EXPECT_EQ(progress.currentValue, 3);
    EXPECT_EQ(shownProgress.text(), "3/4");
    EXPECT_EQ(finished, 0);
    Buy(c.counted);
    EXPECT_EQ(progress.currentValue, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(progress.finished);
    Buy(c.counted);  // a finished quest is left alone
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(progress.currentValue, 3);
  }
}

// A games service that answers achievement reports only when the test says so.
class LateGamesService final : public platform::GamesService {
 public:
  // Reports in the order they arrived, each with the callback that is still waiting for its
  // answer.
  std::vector<std::pair<std::string, std::function<void(bool)>>> pending;

  void Activate() override {}
  void Authenticate(std::function<void(bool)> done) override { done(false); }
  // Nobody is ever signed in here. Achievement reports still arrive, while the total, which needs
  // a sign-in, does not.
  bool IsAuthenticated() const override { return false; }
  std::string PlayerId() const override { return {}; }
  std::string PlayerName() const override { return {}; }
  void OpenSavedGame(const std::string&, std::function<void(platform::SavedGameStatus, platform::SavedGameHandle)>) override {}
  void ReadSavedGame(const platform::SavedGameHandle&, std::function<void(platform::SavedGameStatus, Bytes)>) override {}
  void CommitSavedGame(const platform::SavedGameHandle&, Bytes, double, std::function<void(platform::SavedGameStatus)>) override {}
  void ReportProgress(const std::string& id, double, std::function<void(bool)> done) override { pending.emplace_back(id, done); }
  void ReportScore(int64_t, const std::string&, std::function<void(bool)>) override {}
  std::vector<platform::AchievementState> Achievements() const override { return {}; }
  std::vector<platform::LeaderboardState> Leaderboards() const override { return {}; }

  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& p : pending) ids.push_back(p.first);
    return ids;
  }
  void AnswerAll(bool success) {
    // The list is moved out before the callbacks run, so one that reports again adds to a new list
    // and cannot disturb this loop. Such a report waits for the next call.
    auto answers = std::move(pending);
    pending.clear();
    for (auto& [id, done] : answers) done(success);
  }
};

TEST_F(UpgradeRules, LevelAchievementsAreReportedUntilConfirmedAndSavedOnce) {
  Achievements luck;
  luck.achievementType = AchievementType::Luck;
  luck.goals.emplace();
  luck.goals->push_back({2, "luck_2", ""});
  luck.goals->push_back({2, "", ""});  // no id for this platform
  luck.goals->push_back({3, "luck_3", ""});
  Achievements total;
  total.achievementType = AchievementType::TotalUpgrades;
  total.goals.emplace();
  total.goals->push_back({1, "total_1", ""});
  rig.content().achievements.emplace();
  rig.content().achievements->push_back(luck);
  rig.content().achievements->push_back(total);
  LateGamesService games;
  // Declared after the service, so it is destroyed first and the slot does not keep a service that
  // is already gone.
  platform::ServiceSlot<platform::GamesService>::Scope installed(games);
  rig.save().softAmount = 1000;

  Buy(UpgradeType::Luck);  // shown level 2; not signed in, so no total
  EXPECT_EQ(games.Ids(), std::vector<std::string>{"luck_2"});
  // A refusal saves nothing, and that is why the next purchase reports luck_2 again.
  games.AnswerAll(false);
  EXPECT_TRUE(rig.save().achievements->empty());

  Buy(UpgradeType::Luck);  // level 3: both goals, the refused one again; answers come late
  Buy(UpgradeType::Luck);
  EXPECT_EQ(games.Ids(), (std::vector<std::string>{"luck_2", "luck_3", "luck_2", "luck_3"}));
  // Four confirmations arrive for two ids. Each id must be saved once, although both reports were
  // sent before either was confirmed.
  games.AnswerAll(true);
  EXPECT_EQ(*rig.save().achievements, (std::vector<std::string>{"luck_2", "luck_3"}));

  Buy(UpgradeType::Luck);  // held ids are not reported again
  EXPECT_TRUE(games.pending.empty());
}

}  // namespace
}  // namespace upgrades_test
