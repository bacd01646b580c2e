#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/engine.hpp"
#include "platform/games/desktop_games_service.hpp"

namespace {

using platform::DesktopGamesService;
using platform::GamesService;
using platform::SavedGameHandle;
using platform::SavedGameStatus;
using Bytes = GamesService::Bytes;

class GamesServiceTest : public ::testing::Test {
 protected:
  GamesServiceTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "games-test-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~GamesServiceTest() override { std::filesystem::remove_all(folder); }

  void Frame() { engine.Step(1.0 / 60); }

  bool SignIn(DesktopGamesService& service) {
    std::optional<bool> answer;
    service.Authenticate([&](bool ok) { answer = ok; });
    Frame();
    return answer.value_or(false);
  }

  std::pair<SavedGameStatus, SavedGameHandle> Open(GamesService& service, const std::string& name = "r5.dat") {
    std::pair<SavedGameStatus, SavedGameHandle> got{SavedGameStatus::TimeoutError, {}};
    service.OpenSavedGame(name, [&](SavedGameStatus s, SavedGameHandle h) { got = {s, std::move(h)}; });
    Frame();
    return got;
  }

  std::pair<SavedGameStatus, Bytes> Read(GamesService& service, const SavedGameHandle& handle) {
    std::pair<SavedGameStatus, Bytes> got{SavedGameStatus::TimeoutError, {}};
    service.ReadSavedGame(handle, [&](SavedGameStatus s, Bytes b) { got = {s, std::move(b)}; });
    Frame();
    return got;
  }

  SavedGameStatus Commit(GamesService& service, const SavedGameHandle& handle, Bytes bytes, double playTime) {
    SavedGameStatus got = SavedGameStatus::TimeoutError;
    service.CommitSavedGame(handle, std::move(bytes), playTime, [&](SavedGameStatus s) { got = s; });
    Frame();
    return got;
  }

  // Opens and reads in one go, as the start-up does.
  Bytes Load(GamesService& service) {
    auto [status, handle] = Open(service);
    EXPECT_EQ(status, SavedGameStatus::Success);
    auto [readStatus, bytes] = Read(service, handle);
    EXPECT_EQ(readStatus, SavedGameStatus::Success);
    return bytes;
  }

  size_t FilesIn(const std::filesystem::path& dir) const {
    size_t n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) n += entry.is_regular_file();
    return n;
  }

  engine::Engine engine;
  std::filesystem::path folder;
};

TEST_F(GamesServiceTest, SignInAnswersAtTheNextFrameAndHonoursTheSwitch) {
  for (bool fail : {false, true}) {
    DesktopGamesService service(folder, {.failSignIn = fail});
    std::optional<bool> answer;
    service.Authenticate([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    Frame();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, !fail);
    EXPECT_EQ(service.IsAuthenticated(), !fail);
  }
}

TEST_F(GamesServiceTest, SignedOutPlayerCanNeitherOpenNorReport) {
  DesktopGamesService service(folder, {.failSignIn = true});
  SignIn(service);
  EXPECT_EQ(Open(service).first, SavedGameStatus::AuthenticationError);
  std::optional<bool> progress, score;
  service.ReportProgress("ach", 100, [&](bool ok) { progress = ok; });
  service.ReportScore(5, "board", [&](bool ok) { score = ok; });
  Frame();
  EXPECT_EQ(progress, false);
  EXPECT_EQ(score, false);
  EXPECT_TRUE(service.Achievements().empty());
}

TEST_F(GamesServiceTest, SavedGameRoundTripSurvivesARestart) {
  const Bytes bytes = {0, 1, 2, 0xFF, 0x80, 0};
  {
    DesktopGamesService service(folder);
    ASSERT_TRUE(SignIn(service));
    auto [status, handle] = Open(service);
    ASSERT_EQ(status, SavedGameStatus::Success);
    EXPECT_TRUE(Read(service, handle).second.empty()) << "a new slot holds nothing";
    EXPECT_EQ(Commit(service, handle, bytes, 12.5), SavedGameStatus::Success);
  }
  DesktopGamesService restarted(folder);
  ASSERT_TRUE(SignIn(restarted));
  EXPECT_EQ(Load(restarted), bytes);
  // The log names the file the opened copy is kept in.
  const SavedGameHandle handle = Open(restarted).second;
  ASSERT_FALSE(handle.copy.empty());
  EXPECT_TRUE(std::filesystem::exists(restarted.Where(handle))) << restarted.Where(handle);
}

TEST_F(GamesServiceTest, ConflictingCopiesResolveToTheLongestPlayTime) {
  DesktopGamesService service(folder);
  ASSERT_TRUE(SignIn(service));
  ASSERT_TRUE(service.StoreCopy("r5.dat", {'a'}, 50));
  ASSERT_TRUE(service.StoreCopy("r5.dat", {'b'}, 120));
  ASSERT_TRUE(service.StoreCopy("r5.dat", {'c'}, 80));
  // A copy whose play time cannot be read takes no part.
  std::ofstream(folder / "saves" / "r5.dat" / "broken.json") << "{not json";
  std::ofstream(folder / "saves" / "r5.dat" / "broken.bin") << "zzz";

  auto [status, handle] = Open(service);
  ASSERT_EQ(status, SavedGameStatus::Success);
  EXPECT_EQ(Read(service, handle).second, Bytes{'b'});
  EXPECT_EQ(FilesIn(folder / "saves" / "r5.dat"), 4u) << "the losing copies are dropped";

  // A commit replaces the copy it opened, even with less play time: only copies conflict.
  ASSERT_EQ(Commit(service, handle, {'d'}, 5), SavedGameStatus::Success);
  EXPECT_EQ(Load(service), Bytes{'d'});
  // Two commits through one handle leave two copies: the longer one wins at the next open.
  auto [again, second] = Open(service);
  ASSERT_EQ(Commit(service, second, {'e'}, 7), SavedGameStatus::Success);
  ASSERT_EQ(Commit(service, second, {'f'}, 6), SavedGameStatus::Success);
  EXPECT_EQ(Load(service), Bytes{'e'});
}

TEST_F(GamesServiceTest, SwitchesMakeEachStepFailWithANamedStatus) {
  DesktopGamesService service(folder);
  ASSERT_TRUE(SignIn(service));
  ASSERT_TRUE(service.StoreCopy("r5.dat", {'k'}, 1));
  auto [status, handle] = Open(service);
  ASSERT_EQ(status, SavedGameStatus::Success);

  service.switches.failOpen = true;
  EXPECT_EQ(Open(service).first, SavedGameStatus::InternalError);
  service.switches = {.failRead = true};
  EXPECT_EQ(Read(service, handle).first, SavedGameStatus::InternalError);
  service.switches = {.failCommit = true};
  EXPECT_EQ(Commit(service, handle, {'x'}, 99), SavedGameStatus::InternalError);
  service.switches = {};
  EXPECT_EQ(Load(service), Bytes{'k'}) << "a failed commit leaves the stored copy";
  EXPECT_EQ(platform::SavedGameStatusName(SavedGameStatus::InternalError), "InternalError");
}

TEST_F(GamesServiceTest, SlotNamesCannotLeaveTheFolder) {
  DesktopGamesService service(folder / "games");
  ASSERT_TRUE(SignIn(service));
  for (const std::string name : {"", "..", "../escape", "a/b", "/tmp/x", ".hidden"}) {
    EXPECT_EQ(Open(service, name).first, SavedGameStatus::BadInputError) << name;
    EXPECT_EQ(Commit(service, SavedGameHandle{name, ""}, {'x'}, 1), SavedGameStatus::BadInputError) << name;
    EXPECT_EQ(Commit(service, SavedGameHandle{"r5.dat", name}, {'x'}, 1),
              name.empty() ? SavedGameStatus::Success : SavedGameStatus::BadInputError)
        << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "escape"));
}

TEST_F(GamesServiceTest, AchievementsAndScoresAreKeptAndSurviveARestart) {
  {
    DesktopGamesService service(folder);
    ASSERT_TRUE(SignIn(service));
    std::vector<bool> answers;
    auto note = [&](bool ok) { answers.push_back(ok); };
    service.ReportProgress("ach_trees", 50, note);
    service.ReportProgress("ach_trees", 100, note);
    service.ReportProgress("ach_trees", 30, note);  // progress never goes back
    service.ReportProgress("ach_half", 40, note);
    service.ReportProgress(std::string(GamesService::kMaxIdBytes + 1, 'x'), 100, note);
    service.ReportProgress("bad\xFF", 100, note);
    for (int64_t score : {10, 42, 7}) service.ReportScore(score, "board_trees", note);
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false, true, true, true}));
  }
  DesktopGamesService restarted(folder);
  const auto achievements = restarted.Achievements();
  ASSERT_EQ(achievements.size(), 2u);
  EXPECT_EQ(achievements[0].id, "ach_half");
  EXPECT_FALSE(achievements[0].unlocked);
  EXPECT_EQ(achievements[1].id, "ach_trees");
  EXPECT_EQ(achievements[1].percent, 100);
  EXPECT_TRUE(achievements[1].unlocked);
  const auto boards = restarted.Leaderboards();
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0].best, 42);
  EXPECT_EQ(boards[0].last, 7);
  EXPECT_EQ(boards[0].submissions, 3);
}

TEST_F(GamesServiceTest, DamagedStateFilesAreIgnored) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "achievements.json") << "[1, 2";
  std::ofstream(folder / "leaderboards.json") << R"({"b": {"best": "high"}, "c": 5})";
  DesktopGamesService service(folder);
  EXPECT_TRUE(service.Achievements().empty());
  ASSERT_EQ(service.Leaderboards().size(), 1u);
  EXPECT_EQ(service.Leaderboards()[0].best, 0);
}

}  // namespace
