// The real program, headless: with --seed, the same script plays the same run, forges included,
// down to every field of the save apart from the clock's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/save_dump.hpp"
#include "e2e/prepared_save.hpp"
#include "support/http_test_server.hpp"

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

// A backend slow to answer the content request holds the start-up; headless, that wait takes no
// frames. So a run of a little over a minute of game sends the statistics of its minute once, with
// the minute's play time, and two runs of the same player and seed send the very same requests.
TEST(SeededRunE2e, AStartUpWaitingOnTheBackendKeepsTheStatisticsOnTheGamesClock) {
  e2e::DataFolder prepared("seeded-stats-prepared");
  ASSERT_EQ(prepared.Run("--frames 30"), 0) << e2e::ReadFile(prepared.path / "out.log");
  const std::optional<game::SaveData> player = e2e::SaveIn(prepared.path);
  ASSERT_TRUE(player.has_value());

  testing_http::TestServer backend;
  std::vector<std::string> sent[2];
  for (std::vector<std::string>& statistics : sent) {
    e2e::DataFolder folder("seeded-stats");
    e2e::WriteSave(folder.path, *player);
    const size_t before = backend.received().size();
    ASSERT_EQ(folder.Run("--seed 4 --frames 3700 --backend " + backend.url("/slow/")), 0)
        << e2e::ReadFile(folder.path / "out.log");
    const std::vector<testing_http::Received> asked = backend.received();
    for (size_t i = before; i < asked.size(); ++i)
      if (asked[i].target.starts_with("/slow/stats.php")) statistics.push_back(asked[i].target);
  }
  const auto invokes = std::count_if(sent[0].begin(), sent[0].end(),
                                     [](const std::string& s) { return s.ends_with("&type=invoke"); });
  ASSERT_EQ(invokes, 1) << testing::PrintToString(sent[0]);
  const std::string& invoke = *std::find_if(sent[0].begin(), sent[0].end(),
                                            [](const std::string& s) { return s.ends_with("&type=invoke"); });
  const size_t at = invoke.find("&duration=");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GE(std::stoi(invoke.substr(at + 10)), int(player->timeTotal) + 58) << invoke;
  EXPECT_EQ(sent[0], sent[1]);
}

}  // namespace
