// The real program, headless: with --seed, the same script plays the same run, forges included,
// down to every field of the save apart from the clock's.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "data/save_dump.hpp"
#include "e2e/prepared_save.hpp"

namespace {

// Chopping, then three forges, each drawing the new axe's damage.
std::string ChopThenForgeThrice() {
  std::ostringstream script;
  for (int i = 0; i < 40; ++i) script << "tap 540 800\nwait 0.25\n";
  script << "wait 3\n";
  for (int i = 0; i < 3; ++i)  // the success panel's button closes the forge
    script << "click ForgeButton\nwait 1\nclick ForgePopupButton\nwait 4\nclick SuccessOk\nwait 1\n";
  return script.str();
}

// A player past the tutorial with the coins for every forge, sure luck for three of them, and a
// damage range wide enough that the new axes' damage is a draw rather than the old one's plus 1.
void MakeReadyToForge(game::SaveData& save) {
  e2e::FinishTheTutorial(save);
  save.softAmount = 1e6;
  save.forgeAdLuck = 3;
  for (game::UpgradeSaveData& upgrade : save.upgradeSaveData) {
    if (upgrade.upgradeType == game::UpgradeType::MinDamage) upgrade.value = 100;
    if (upgrade.upgradeType == game::UpgradeType::MaxDamage) upgrade.value = 1e6;
  }
}

// What the clock decides: the play time counts real seconds, the save stamp is the wall clock's.
game::SaveData WithoutTimes(game::SaveData save) {
  save.timeTotal = save.playDuration = 0;
  save.lastSave = {};
  save.lastDailyRewardClaimed = {};
  return save;
}

TEST(SeededRunE2e, TheSameSeedAndScriptLeaveTheSameSave) {
  e2e::DataFolder prepared("seeded-prepared");
  ASSERT_EQ(prepared.Run("--frames 30"), 0) << e2e::ReadFile(prepared.path / "out.log");
  std::optional<game::SaveData> start = e2e::SaveIn(prepared.path);
  ASSERT_TRUE(start.has_value());
  MakeReadyToForge(*start);

  std::optional<game::SaveData> runs[2];
  for (auto& left : runs) {
    e2e::DataFolder folder("seeded-run");
    e2e::WriteSave(folder.path, *start);
    std::ofstream(folder.path / "forge.txt") << ChopThenForgeThrice();
    ASSERT_EQ(folder.Run("--seed 11 --script '" + (folder.path / "forge.txt").string() + "'"), 0)
        << e2e::ReadFile(folder.path / "out.log");
    left = e2e::SaveIn(folder.path);
    ASSERT_TRUE(left.has_value());
  }
  ASSERT_TRUE(runs[0]->persistentData.has_value());
  EXPECT_EQ(runs[0]->persistentData->forges, 3) << "the script forged";
  EXPECT_EQ(runs[0]->forgingLevel, 3) << "every forge succeeded";
  EXPECT_EQ(save_test::SaveDump::Of(WithoutTimes(*runs[0])), save_test::SaveDump::Of(WithoutTimes(*runs[1])));
  EXPECT_TRUE(WithoutTimes(*runs[0]) == WithoutTimes(*runs[1]));
}

}  // namespace
