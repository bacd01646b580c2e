// The real program, headless: the start-up through DATA_LOADED, some frames, then the quit that
// saves; what it leaves in the data folder, also after play that finishes a quest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/prepared_save.hpp"

namespace {

namespace fs = std::filesystem;

using e2e::ReadFile;

class StartupE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("choptap-e2e-startup-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  int Run(const std::string& options) {
    const std::string command = std::string("'") + CHOPTAP_BINARY + "' --headless --data-dir '" + folder_.string() +
                                "' " + options + " > '" + (folder_ / "out.log").string() + "' 2>&1";
    return std::system(command.c_str());
  }
  std::optional<game::SaveData> SaveLeft() const { return e2e::SaveIn(folder_); }

  fs::path folder_;

  // A player at the quest level whose first quest (chop enemies) lacks one kill.
  void SaveOneKillShortOfTheFirstQuest() {
    ASSERT_EQ(Run("--frames 60"), 0) << ReadFile(folder_ / "out.log");
    std::optional<game::SaveData> save = SaveLeft();
    ASSERT_TRUE(save.has_value());
    e2e::MakeOneKillShortOfTheFirstQuest(*save);
    e2e::WriteSave(folder_, *save);
  }
  // A new player who has finished the tutorial.
  void SaveNewPlayerPastTheTutorial() {
    ASSERT_EQ(Run("--frames 60"), 0) << ReadFile(folder_ / "out.log");
    std::optional<game::SaveData> save = SaveLeft();
    ASSERT_TRUE(save.has_value());
    e2e::FinishTheTutorial(*save);
    e2e::WriteSave(folder_, *save);
  }
  static std::string Chopping() { return e2e::ChoppingScript(); }
  std::string Script(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name) << text;
    return (folder_ / name).string();
  }
};

// A minute of play through the real program: chopping, one upgrade, one forge; the save it leaves
// on quitting holds all three.
TEST_F(StartupE2e, AScriptedMinuteOfPlayLeavesItsProgressInTheSave) {
  ASSERT_NO_FATAL_FAILURE(SaveNewPlayerPastTheTutorial());
  std::ostringstream script;
  for (int i = 0; i < 120; ++i) script << "tap 540 800\nwait 0.25\n";  // 30 s of chopping
  script << "wait 3\n"                                                   // the last coins land
         << "click UpgradeButton\nwait 1\n"                              // opens on minimum damage
         << "click BuyUpgradeButton\nwait 0.5\n"
         << "click CloseButton\nwait 1\n"
         << "click ForgeButton\nwait 1\n"
         << "click ForgePopupButton\nwait 3\n"                           // the forging animation
         << "wait 20\n";
  std::ofstream(folder_ / "minute.txt") << script.str();
  const std::string command = std::string("'") + CHOPTAP_BINARY + "' --headless --data-dir '" + folder_.string() +
                              "' --seed 3 --script '" + (folder_ / "minute.txt").string() + "' > '" +
                              (folder_ / "out.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(folder_ / "out.log");

  const std::string bytes = ReadFile(folder_ / "r5.dat");
  const auto save = game::DecodeSave(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(save.has_value());
  ASSERT_TRUE(save->persistentData.has_value());
  EXPECT_GE(save->persistentData->trees, 10) << "enemies chopped";
  EXPECT_EQ(save->persistentData->upgrades, 1);
  EXPECT_EQ(save->persistentData->forges, 1);
  const auto minDamage = std::find_if(save->upgradeSaveData.begin(), save->upgradeSaveData.end(),
                                      [](const auto& u) { return u.upgradeType == game::UpgradeType::MinDamage; });
  ASSERT_NE(minDamage, save->upgradeSaveData.end());
  EXPECT_EQ(minDamage->level, 1);
  EXPECT_GT(save->timeTotal, 55.f) << "a minute of play time, counted in real time";
}

TEST_F(StartupE2e, FirstRunOfflineLeavesTheSaveAndTheBuiltInContent) {
  ASSERT_EQ(Run("--frames 150"), 0) << ReadFile(folder_ / "out.log");
  EXPECT_EQ(ReadFile(folder_ / "data.json"), ReadFile(fs::path(CHOPTAP_TEST_ASSETS) / "data.json"));
  const auto save = SaveLeft();
  ASSERT_TRUE(save.has_value());
  EXPECT_TRUE(save->userInited);
  EXPECT_EQ(save->appStarts, 1);
  ASSERT_TRUE(save->userId.has_value());
  EXPECT_EQ(save->userId->size(), 36u);
  EXPECT_EQ(save->upgradeSaveData.size(), 6u);

  // The second run loads that save, counts the start and keeps the player.
  ASSERT_EQ(Run("--frames 150 --backend http://127.0.0.1:9/"), 0) << ReadFile(folder_ / "out.log");
  const auto second = SaveLeft();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->appStarts, 2);
  EXPECT_EQ(second->userId, save->userId);
  EXPECT_GT(second->timeTotal, save->timeTotal);
}

// Without --frames a headless run plays its 600 frames (ten seconds) after the start-up, however
// many frames the start-up itself takes.
TEST_F(StartupE2e, TheDefaultHeadlessRunReachesTheGameAndSaves) {
  ASSERT_EQ(Run(""), 0) << ReadFile(folder_ / "out.log");
  const auto save = SaveLeft();
  ASSERT_TRUE(save.has_value()) << "no save: the run never reached the game";
  EXPECT_TRUE(save->userInited);
  EXPECT_EQ(save->appStarts, 1);
  EXPECT_EQ(save->upgradeSaveData.size(), 6u);
  EXPECT_GE(save->timeTotal, 9.5f) << "the ten seconds of play";
}

// A player at the quest level one kill short of the first quest's goal: chopping finishes it, and
// the save left on quitting holds the finished quest with its reward waiting.
TEST_F(StartupE2e, AKillThatReachesTheQuestGoalLeavesTheQuestFinishedInTheSave) {
  ASSERT_NO_FATAL_FAILURE(SaveOneKillShortOfTheFirstQuest());
  ASSERT_EQ(Run("--seed 3 --script '" + Script("chop.txt", Chopping()) + "'"), 0) << ReadFile(folder_ / "out.log");
  const auto after = SaveLeft();
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->questSaveData.questId, -1);
  EXPECT_EQ(after->questSaveData.finishedQuestId, 1);
  EXPECT_TRUE(after->questSaveData.finished);
  EXPECT_EQ(after->questSaveData.currentValue, 3);
  EXPECT_EQ(after->finishedQuests, 1);
}

// A save from before coin quests and the amounts around them were kept finite: the program loads it
// repaired (saying so), plays and chops, and the save it leaves on quitting holds sound numbers, the
// coin quest counting again toward the goal its share of the balance gives.
TEST_F(StartupE2e, ASaveHoldingAmountsThatAreNotNumbersPlaysAndSavesRepaired) {
  ASSERT_NO_FATAL_FAILURE(SaveNewPlayerPastTheTutorial());
  std::optional<game::SaveData> save = SaveLeft();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  save->level = 1;  // where the quests open
  save->softAmount = 1e6;
  save->questSaveData = {};
  save->questSaveData.questId = 11;  // the built-in coin quest
  save->questSaveData.goal = 150;
  save->questSaveData.currentCoins = std::nan("");
  save->questSaveData.goalCoins = std::nan("");
  save->unclaimedSoftAmount = kInf;
  save->softResetTradingValue = std::nan("");
  save->idleTimeBonus = float(kInf);
  save->forgingSuccessBooster = float(kInf);
  e2e::WriteSave(folder_, *save);

  ASSERT_EQ(Run("--seed 3 --script '" + Script("chop.txt", Chopping()) + "'"), 0) << ReadFile(folder_ / "out.log");
  EXPECT_NE(ReadFile(folder_ / "out.log").find("as questSaveData.goalCoins; repaired to 1.5e+06"), std::string::npos);
  const auto after = SaveLeft();
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->questSaveData.questId, 11);
  EXPECT_EQ(after->questSaveData.goalCoins, 1.5e6);
  EXPECT_GT(after->questSaveData.currentCoins, 0) << "the kills' coins count again";
  EXPECT_LT(after->questSaveData.currentCoins, 1.5e6);
  EXPECT_EQ(after->unclaimedSoftAmount, std::numeric_limits<double>::max());
  EXPECT_EQ(after->softResetTradingValue, 0);
  EXPECT_EQ(after->idleTimeBonus, std::numeric_limits<float>::max());
  EXPECT_EQ(after->forgingSuccessBooster, 1);
  EXPECT_GT(after->softAmount, 1e6) << "chopping paid";
}

}  // namespace

// The same player finishes the quest, claims its item on the customization screen, closes the
// reward and wears the item: the save holds the item worn and the next quest running.
TEST_F(StartupE2e, ClaimingAFinishedQuestsItemOnTheCustomizationScreenKeepsItInTheSave) {
  ASSERT_NO_FATAL_FAILURE(SaveOneKillShortOfTheFirstQuest());
  const std::string claim = Chopping() + "wait 3\nclick CustomizeButton\nwait 1\nclick QuestClaimButton\nwait 1\n" +
                            "click ClaimButton\nwait 1\nclick BodyPart_2\nwait 0.5\nclick CustomizeItemCell\nwait 1\n";
  ASSERT_EQ(Run("--seed 1 --script '" + Script("claim.txt", claim) + "'"), 0) << ReadFile(folder_ / "out.log");
  const auto after = SaveLeft();
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->finishedQuests, 1);
  ASSERT_EQ(after->acquiredCustomizeItems.size(), 1u);
  const game::CustomizeItemSaveData won = after->acquiredCustomizeItems[0];
  ASSERT_EQ(won.category, game::CustomizeCategory::Torso) << "the seed draws a torso item, the body part the script opens";
  EXPECT_FALSE(won.isNew) << "worn, so seen";
  EXPECT_EQ(after->equpiedItemsSaveData, (std::vector<game::EqupiedItemSaveData>{{won.id, won.category}}));
  EXPECT_EQ(after->lastOpenCategory, game::CustomizeCategory::Torso);
  EXPECT_FALSE(after->questSaveData.finished);
  EXPECT_NE(after->questSaveData.questId, -1) << "the next quest runs";
}

// Double coins bought on the multipliers screen, opened from the main screen: the gems are spent
// and the countdown runs in the save.
TEST_F(StartupE2e, DoubleCoinsBoughtOnTheMultipliersScreenAreInTheSave) {
  ASSERT_NO_FATAL_FAILURE(SaveNewPlayerPastTheTutorial());
  std::optional<game::SaveData> save = SaveLeft();
  save->hardAmount = 100;
  e2e::WriteSave(folder_, *save);
  const std::string buy = "wait 1\nclick MultipliersButton\nwait 1\nclick MultiplierBuyCoins\nwait 2\n";
  ASSERT_EQ(Run("--seed 3 --script '" + Script("buy.txt", buy) + "'"), 0) << ReadFile(folder_ / "out.log");
  const auto after = SaveLeft();
  ASSERT_TRUE(after.has_value());
  EXPECT_DOUBLE_EQ(after->hardAmount, 20) << "the built-in double coins cost 80 gems";
  EXPECT_EQ(after->maxCoinMultiplierCountdown, 4 * 3600);
  EXPECT_GE(after->coinMultiplierCountdown, 4 * 3600 - 3) << "two seconds of countdown";
  EXPECT_LT(after->coinMultiplierCountdown, 4 * 3600);
  EXPECT_EQ(after->damageMultiplierCountdown, 0);
}

// A gem pack bought in the shop: the local store's sheet approves it headless, and the pack's gems
// are in the save, with the pack booked and no order left pending at the store.
TEST_F(StartupE2e, AGemPackBoughtInTheShopIsInTheSave) {
  ASSERT_NO_FATAL_FAILURE(SaveNewPlayerPastTheTutorial());
  const double gemsBefore = SaveLeft()->hardAmount;
  const std::string buy = "wait 1\nclick TopShopButton\nwait 1\nclick ShopGemsCell\nwait 2\n";
  ASSERT_EQ(Run("--seed 3 --script '" + Script("buy.txt", buy) + "'"), 0) << ReadFile(folder_ / "out.log");
  const auto after = SaveLeft();
  ASSERT_TRUE(after.has_value());
  EXPECT_DOUBLE_EQ(after->hardAmount, gemsBefore + 100);
  EXPECT_EQ(after->inApps, std::vector<std::string>{"com.choptap.gems_handful"});
  EXPECT_EQ(after->totalInApps.ToString(), "0.99");
  EXPECT_EQ(after->inappCurrency, "USD");
  EXPECT_EQ(ReadFile(folder_ / "store" / "pending_orders.json").find("gems_handful"), std::string::npos);
  // Reported to both services: the analytics line with the price and currency parameters.
  const std::string events = ReadFile(folder_ / "analytics.jsonl");
  EXPECT_NE(events.find(R"("name":"inapp_com.choptap.gems_handful")"), std::string::npos) << events;
  EXPECT_NE(events.find(R"("params":{"currency":"USD","price":"0.99"})"), std::string::npos) << events;
  EXPECT_NE(events.find(R"("kind":"purchase")"), std::string::npos) << "the store order's record";
}
