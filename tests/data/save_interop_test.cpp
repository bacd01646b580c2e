// The save file against the platform's own binary formatter, as Debian's Mono provides it: a small
// C# program declares the same records and reads our files and writes its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "data/save/save_file.hpp"
#include "data/save_dump.hpp"
#include "data/save_samples.hpp"

namespace {

namespace fs = std::filesystem;
using save_test::SaveDump;

// The peer is compiled once for the suite and shared by the tests through the static folder_ and
// compiled_. The tests also share the folder, so a name such as full.dat is used by two of them,
// and each writes it anew before reading it.
class SaveInterop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps two runs at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("choptap-save-interop-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // The assembly name is the file's stem: it must be the library name our saves carry.
    const fs::path source = fs::path(__FILE__).parent_path() / "save_interop.cs";
    // The single quotes keep paths with spaces whole. Both output streams go to mcs.log, the file
    // that SetUp names when the compile fails.
    const std::string command =
        "mcs -nologo -out:'" + Exe().string() + "' '" + source.string() + "' > '" + (folder_ / "mcs.log").string() + "' 2>&1";
    // The result is just kept here; SetUp turns a false into a failure of each test before its
    // body runs.
    compiled_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  void SetUp() override { ASSERT_TRUE(compiled_) << "the C# peer did not compile (see " << folder_ / "mcs.log" << ")"; }

  static fs::path Exe() { return folder_ / "ChopTap.Game.exe"; }

  // Runs the peer and gives what it printed; fails the test when it fails.
  static std::string Peer(const std::string& arguments) {
    const fs::path out = folder_ / "peer.out";
    const std::string command =
        "mono '" + Exe().string() + "' " + arguments + " > '" + out.string() + "' 2>&1";
    // What mono prints as errors lands in the same file as its normal output, so the failure
    // message shows it and a caller that compares the text sees it too.
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    return text.str();
  }
  static std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

  static inline fs::path folder_;
  static inline bool compiled_ = false;
};

TEST_F(SaveInterop, FormatterReadsEveryFieldOfOurSaves) {
  const std::pair<const char*, data::SaveData> saves[] = {{"ours_fresh", data::SaveData{}},
                                                          {"ours_played", save_test::PlayedSave()}};
  for (const auto& [name, save] : saves) {
    SCOPED_TRACE(name);
    const auto bytes = data::SerializeSave(save);
    save_test::KeepSample(name, bytes);
    const fs::path file = folder_ / (std::string(name) + ".dat");
    save_test::WriteFile(file, bytes);
    // One record gives two printouts, ours from memory and the peer's from the file, so a printed
    // field that is lost or altered on the way shows up as differing text.
    EXPECT_EQ(Peer("dump " + Quoted(file)), SaveDump::Of(save));
  }
}

TEST_F(SaveInterop, FormatterSavesLoadEqual) {
  for (const char* scenario : {"fresh", "full", "used"}) {
    SCOPED_TRACE(scenario);
    const fs::path file = folder_ / (std::string(scenario) + ".dat");
    Peer(std::string("write ") + scenario + " " + Quoted(file));
    const auto bytes = save_test::ReadFile(file);
    save_test::KeepSample(std::string("peer_") + scenario, bytes);
    const auto save = data::DecodeSave(bytes);
    ASSERT_TRUE(save.has_value());
    // The other direction: the peer wrote this file, so our decoded record must print what the
    // peer reads back from it.
    EXPECT_EQ(SaveDump::Of(*save), Peer("dump " + Quoted(file)));
  }
}

TEST_F(SaveInterop, ChosenValuesSurviveTheFormatter) {
  const fs::path file = folder_ / "full.dat";
  Peer("write full " + Quoted(file));
  const auto save = data::DecodeSave(save_test::ReadFile(file));
  ASSERT_TRUE(save.has_value());
  // Compared as text, because 4.99 has no exact binary fraction and the text shows the decimal's
  // scale as well.
  EXPECT_EQ(save->totalInApps.ToString(), "4.99");
  EXPECT_EQ(save->softResetTradingValue, 12.5);
  EXPECT_EQ(save->lastSave, engine::DateTime::FromCivil(2026, 3, 29, 1, 30, 15, 250, engine::DateTime::Kind::Local));
  EXPECT_EQ(save->lastDailyRewardClaimed.kind, engine::DateTime::Kind::Utc);
  EXPECT_EQ(save->tutorialStep, (std::vector<int32_t>{0, 1, 2}));
  // Stops the test on a wrong size, since element 4 is read next.
  ASSERT_EQ(save->upgradeSaveData.size(), 6u);
  EXPECT_EQ(save->upgradeSaveData[4].upgradeType, data::UpgradeType::Blacksmith);
  EXPECT_EQ(save->upgradeSaveData[4].value, 82);
  EXPECT_EQ(save->multipliersCooldown, (std::map<std::string, int32_t>{{"Coins", 1}, {"Damage x2", 3600}, {"Warp", 120}}));
  // Above 4,294,967,295, so a counter cut to 32 bits would come back different.
  EXPECT_EQ(save->persistentData->trees, 5'000'000'000);
}

TEST_F(SaveInterop, OurSaveSurvivesARewriteByTheFormatter) {
  const data::SaveData original = save_test::PlayedSave();
  const fs::path ours = folder_ / "ours.dat", theirs = folder_ / "theirs.dat";
  save_test::WriteFile(ours, data::SerializeSave(original));
  Peer("copy " + Quoted(ours) + " " + Quoted(theirs));
  const auto back = data::DecodeSave(save_test::ReadFile(theirs));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(SaveDump::Of(*back), SaveDump::Of(original));
  // PlayedSave adds 4.99 and 1.50, so the sum has to keep its two decimals through both
  // formatters.
  EXPECT_EQ(back->totalInApps.ToString(), "6.49");
}

}  // namespace
