// A new player's game through the real program, run after run on one data folder (each run starts
// from the save the one before left), and the screens of the later game photographed in the window.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/prepared_save.hpp"
#include "e2e/program_run.hpp"

namespace {
using e2e::Point, e2e::Program, e2e::Result, e2e::Rgb;

const game::UpgradeSaveData& UpgradeOf(const game::SaveData& save, game::UpgradeType type) {
  for (const game::UpgradeSaveData& upgrade : save.upgradeSaveData)
    if (upgrade.upgradeType == type) return upgrade;
  static const game::UpgradeSaveData none;
  ADD_FAILURE() << "no upgrade of type " << int(type);
  return none;
}

class NewPlayer : public Program {
 protected:
  // One headless run of the script on the player's data folder, always on the same seed; the save it left.
  std::optional<game::SaveData> Play(const std::string& script) {
    const Result r = Headless({"--seed", "1", "--script", WriteScript(script).string()});
    EXPECT_EQ(r.status, 0) << r.errors;
    return e2e::SaveIn(dir / "data");
  }
};

// A minute of chopping, three more levels of each damage bound, and a forge (which this seed wins).
std::string PlayAMinuteUpgradeAndForge() {
  std::ostringstream s;
  s << "wait 1\n";
  for (int i = 0; i < 240; ++i) s << "tap 540 800\nwait 0.25\n";
  s << "click UpgradeButton\nwait 1.5\n";
  for (const char* tab : {"Tab_MinDamage", "Tab_MaxDamage"}) {
    s << "click " << tab << "\nwait 0.5\n";
    for (int i = 0; i < 3; ++i) s << "click BuyUpgradeButton\nwait 0.5\n";
  }
  s << "click CloseButton\nwait 1\nclick ForgeButton\nwait 1.5\nclick ForgePopupButton\nwait 4\nclick SuccessOk\nwait 1\n";
  return s.str();
}

// The full cauldron's coins taken, the finished quest's item claimed in the wardrobe, and a trip on
// the map to the second level, which the tutorial's farewell unlocked.
constexpr const char* kCauldronQuestAndMap =
    "wait 1\nclick CauldronButton\nwait 1\nclick CauldronMoneyButton\nwait 1\nclick RewardClaimButton\nwait 2\n"
    "click CustomizeButton\nwait 2\nclick QuestClaimButton\nwait 2\nclick ClaimButton\nwait 2\nclick CloseButton\nwait 1\n"
    "click MapButton\nwait 1\nclick MapLevelButton2\nwait 1\n";

constexpr const char* kSoftResetFromTheSettings =
    "wait 1\nclick SettingsButton\nwait 1\nclick SoftResetButton\nwait 1\nclick ConfirmationYesButton\nwait 3\nquit\n";

constexpr const char* kClaimTheWelcomeBack =
    "wait 4\nclick WelcomeBackClaimButton\nwait 2\nclick RewardClaimButton\nwait 3\nquit\n";

TEST_F(NewPlayer, PlaysFromTheFirstStartThroughASoftResetAndComesBackHoursLater) {
  using game::UpgradeType;
  // The first start, on a fresh data folder: chopping and the two damage upgrades of the tutorial.
  std::optional<game::SaveData> save = Play(e2e::FirstTwoTutorialSteps());
  ASSERT_TRUE(save.has_value());
  ASSERT_EQ(save->tutorialStep, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(UpgradeOf(*save, UpgradeType::MinDamage).level, 3);
  EXPECT_EQ(UpgradeOf(*save, UpgradeType::MaxDamage).level, 3);
  EXPECT_GT(save->softAmount, 0);
  const double firstAxe = save->axeDamageV2;

  // The tutorial's forge and farewell.
  save = Play(e2e::kLastTwoTutorialSteps);
  ASSERT_TRUE(save.has_value());
  ASSERT_EQ(save->tutorialStep, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_GT(save->axeDamageV2, firstAxe);
  ASSERT_EQ(save->level, 1);
  EXPECT_EQ(save->curLevel, 0);
  ASSERT_TRUE(save->persistentData.has_value());
  ASSERT_EQ(save->questSaveData.questId, 1) << "the first quest chops enemies";
  // The automatic swing may fell an enemy or two during the farewell.
  EXPECT_LT(save->questSaveData.currentValue, save->questSaveData.goal);
  const game::SaveData afterTutorial = *save;

  // A long stretch of play: the kills fill the cauldron and finish the first quest.
  save = Play(PlayAMinuteUpgradeAndForge());
  ASSERT_TRUE(save.has_value());
  EXPECT_GT(save->persistentData->trees, afterTutorial.persistentData->trees + 40);
  EXPECT_GT(save->maxSoftAmount, afterTutorial.maxSoftAmount) << "the kills paid";
  EXPECT_EQ(UpgradeOf(*save, UpgradeType::MinDamage).level, 6);
  EXPECT_EQ(UpgradeOf(*save, UpgradeType::MaxDamage).level, 6);
  EXPECT_EQ(save->persistentData->upgrades, afterTutorial.persistentData->upgrades + 6);
  EXPECT_EQ(save->forgingLevel, afterTutorial.forgingLevel + 1);
  EXPECT_GT(save->axeDamageV2, afterTutorial.axeDamageV2);
  EXPECT_EQ(save->cauldron, 100);
  EXPECT_TRUE(save->questSaveData.finished);
  EXPECT_EQ(save->questSaveData.currentValue, save->questSaveData.goal);
  EXPECT_EQ(save->finishedQuests, afterTutorial.finishedQuests + 1);
  const game::SaveData afterPlay = *save;

  save = Play(kCauldronQuestAndMap);
  ASSERT_TRUE(save.has_value());
  EXPECT_LT(save->cauldron, 10) << "emptied; the automatic swing's kills since refill it a little";
  EXPECT_EQ(save->persistentData->cauldrums, 1);
  EXPECT_GT(save->softAmount, afterPlay.softAmount) << "the cauldron's coins";
  EXPECT_FALSE(save->questSaveData.finished);
  EXPECT_NE(save->questSaveData.questId, 1) << "the next quest has begun";
  EXPECT_EQ(save->acquiredCustomizeItems.size(), afterPlay.acquiredCustomizeItems.size() + 1) << "the quest's item";
  EXPECT_EQ(save->curLevel, 1);
  EXPECT_EQ(save->level, 1);

  // The soft reset needs trading level 10, which takes far longer to reach by play: the save is given
  // it (level 9 counts from nought) with a trading value of 35 between these two runs.
  for (game::UpgradeSaveData& upgrade : save->upgradeSaveData)
    if (upgrade.upgradeType == UpgradeType::Trading) upgrade.level = 9, upgrade.value = 35;
  e2e::WriteSave(dir / "data", *save);
  const game::SaveData beforeReset = *save;
  save = Play(kSoftResetFromTheSettings);
  ASSERT_TRUE(save.has_value());
  // Cleared: the run's coins, map progress, upgrades, axe, forge level, quest and cauldron.
  EXPECT_EQ(save->softAmount, 0);
  EXPECT_EQ(save->level, 0);
  EXPECT_EQ(save->curLevel, 0);
  for (const game::UpgradeSaveData& upgrade : save->upgradeSaveData)
    EXPECT_EQ(upgrade.level, 0) << "upgrade " << int(upgrade.upgradeType);
  EXPECT_EQ(save->axeDamageV2, firstAxe);
  EXPECT_EQ(save->forgingLevel, 0);
  EXPECT_EQ(save->cauldron, 0);
  // Kept: the trading value for good, gems, items, the tutorial and the lifetime counts.
  EXPECT_DOUBLE_EQ(save->softResetTradingValue, 35);
  EXPECT_EQ(save->hardAmount, beforeReset.hardAmount);
  EXPECT_EQ(save->acquiredCustomizeItems, beforeReset.acquiredCustomizeItems);
  EXPECT_EQ(save->tutorialStep, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(save->persistentData->softResets, 1);
  EXPECT_EQ(save->persistentData->trees, beforeReset.persistentData->trees);
  EXPECT_EQ(save->persistentData->forges, beforeReset.persistentData->forges);

  // Back three hours later by the save's clock: the welcome-back reward is claimed and paid.
  save->lastSave = save->lastSave.AddSeconds(-3 * 3600.0);
  e2e::WriteSave(dir / "data", *save);
  const double coinsBefore = save->softAmount;
  save = Play(kClaimTheWelcomeBack);
  ASSERT_TRUE(save.has_value());
  EXPECT_GT(save->softAmount, coinsBefore);
  EXPECT_DOUBLE_EQ(save->unclaimedSoftAmount, 0);
}

// The screens of the later game in the window, checked at known points of the 540 by 960 picture.
// The prepared player is on the fourth level with an axe weaker than the enemy's shield, so the first
// hit brings a complaint in a bubble over the hero. He has two forges behind him, the coins for the
// next and the sure luck a watched advertisement would give (so the forge succeeds without one): the
// third successful forge brings up the rate prompt's question. Two runs: the first opens the map,
// the multipliers screen, the settings (soft reset greyed) and the hard reset's confirmation dialog
// in turn, then forges and answers yes (the store page); the second forges and answers no (the
// feedback form).
TEST_F(Program, TheWindowShowsTheLaterScreensAndTheRatePrompt) {
  ASSERT_EQ(Headless({"--frames", "60"}).status, 0);
  std::optional<game::SaveData> prepared = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(prepared.has_value());
  e2e::FinishTheTutorial(*prepared);
  prepared->level = prepared->curLevel = 3;  // the first enemy with a shield (4)
  prepared->axeDamageV2 = 1;
  prepared->forgingLevel = 2;
  prepared->forgeAdLuck = 1;
  prepared->softAmount = 1e6;

  const Rgb kBubbleYellow{255, 217, 64}, kGrass{143, 209, 125}, kWhite{255, 255, 255}, kCard{61, 70, 84};
  const Rgb kTimeWarp{200, 220, 230}, kDoubleCoins{255, 228, 153}, kDoubleDamage{255, 198, 175};
  const Rgb kGreyedGreen{144, 163, 135}, kHeart{224, 49, 49}, kGrey{176, 183, 191}, kStar{247, 197, 49};
  const std::string forgeAndAsk = "click ForgeButton\nwait 1.5\nclick ForgePopupButton\nwait 4\nclick SuccessOk\nwait 2\n";
  const std::vector<Point> question = {{"panel", 100, 300, e2e::kPanel}, {"heart", 270, 390, kHeart},
                                       {"yes", 310, 670, e2e::kGreen}, {"no", 176, 670, kGrey}};
  struct Screen {
    std::string name;
    std::string opening;  // the script's commands that bring it up from the screen before
    std::vector<Point> points;
  };
  const std::vector<Screen> runs[] = {
      {{"bubble", "wait 1\ntap 540 800\nwait 0.6\n", {{"the bubble", 200, 425, kBubbleYellow}}},
       {"map", "click MapButton\nwait 1\n",
        {{"panel", 100, 80, e2e::kPanel}, {"grass", 60, 300, kGrass}, {"level card", 300, 600, kCard},
         {"the hero's marker", 480, 455, kWhite}}},
       {"multipliers", "click MapCloseButton\nwait 1\nclick MultipliersButton\nwait 1\n",
        {{"time warp card", 80, 210, kTimeWarp}, {"double coins card", 100, 420, kDoubleCoins},
         {"double damage card", 100, 640, kDoubleDamage}}},
       {"settings", "click MultipliersCloseButton\nwait 1\nclick SettingsButton\nwait 2\n",
        {{"music switch", 400, 180, e2e::kGreen}, {"greyed soft reset", 120, 545, kGreyedGreen},
         {"hard reset", 150, 640, e2e::kOrange}}},
       {"confirmation", "click HardResetButton\nwait 1\n",
        {{"panel", 100, 380, e2e::kPanel}, {"yes", 120, 640, e2e::kOrange}, {"no", 330, 640, e2e::kGreen}}},
       {"rate_question", "click ConfirmationNoButton\nwait 1\nclick SettingsCloseButton\nwait 1\n" + forgeAndAsk, question},
       {"rate_store", "click EnjoyingGameYesButton\nwait 1\n",
        {{"panel", 100, 300, e2e::kPanel}, {"first star", 150, 360, kStar}, {"rate button", 200, 670, e2e::kGreen}}}},
      {{"rate_question_again", "wait 1\n" + forgeAndAsk, question},
       {"feedback", "click EnjoyingGameNoButton\nwait 2\n",
        {{"panel", 100, 250, e2e::kPanel}, {"text box", 120, 560, kWhite}, {"send button", 215, 735, e2e::kGreen}}}},
  };
  for (const std::vector<Screen>& run : runs) {
    e2e::WriteSave(dir / "data", *prepared);
    std::string script;
    for (const Screen& screen : run) script += screen.opening + "screenshot " + screen.name + ".png\n";
    const Result r = Windowed({"--seed", "3", "--script", WriteScript(script).string()});
    ASSERT_EQ(r.status, 0) << r.errors;
    for (const Screen& screen : run) {
      SCOPED_TRACE(screen.name);
      e2e::Picture shot(dir / (screen.name + ".png"));
      ASSERT_TRUE(shot.loaded());
      e2e::ExpectColours(shot, screen.points);
    }
  }
  // The dialog's no left the player on his level.
  const std::optional<game::SaveData> after = e2e::SaveIn(dir / "data");
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->level, 3);
}

}  // namespace
