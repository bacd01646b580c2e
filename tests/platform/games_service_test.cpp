/*
 * Runs the desktop games service against real files in a temporary folder and checks sign-in,
 * saved-game copies, achievements and leaderboards. The service answers through callbacks on a
 * later engine step, so the fixture's helpers make a request, step the engine once and return what
 * the callback stored. A second service on the same folder plays the part of a restart. Other
 * tests put files in place by hand, then compare what the service keeps with what it logs. Saved
 * games need a successful sign-in first, while the kept achievements and boards can be listed
 * without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "platform/games/desktop_games_service.hpp"
#include "platform/games/games_files.hpp"
#include "platform/games/local_files.hpp"

namespace {

using platform::DesktopGamesService;
using platform::GamesService;
using platform::SavedGameHandle;
using platform::SavedGameStatus;
using Bytes = GamesService::Bytes;

class GamesServiceTest : public ::testing::Test {
 protected:
  GamesServiceTest() {
    // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
    // writable buffer and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "games-test-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  // Services are locals of the test bodies and are gone before this runs, so anything they write
  // on destruction lands before the folder is removed.
  ~GamesServiceTest() override { std::filesystem::remove_all(folder); }

  // One step is enough to deliver the answers that are waiting. The service's write period is
  // moved separately, through its Advance.
  void Frame() { engine.Step(1.0 / 60); }

  // A missing answer counts as a refusal, so a true result proves both that the callback ran and
  // that it said yes.
  bool SignIn(DesktopGamesService& service) {
    std::optional<bool> answer;
    service.Authenticate([&](bool ok) { answer = ok; });
    Frame();
    return answer.value_or(false);
  }

  // The result starts as TimeoutError, so a callback that does not run within the frame cannot
  // pass for a success. The callback writes into a local, so the answer has to arrive before this
  // returns.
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

  // The play time is stored with the copy and decides between copies at a later open. It does not
  // decide whether this commit is accepted.
  SavedGameStatus Commit(GamesService& service, const SavedGameHandle& handle, Bytes bytes, double playTime) {
    SavedGameStatus got = SavedGameStatus::TimeoutError;
    service.CommitSavedGame(handle, std::move(bytes), playTime, [&](SavedGameStatus s) { got = s; });
    Frame();
    return got;
  }

  // Opens and reads in one go, as the start-up does.
  Bytes Load(GamesService& service) {
    // EXPECT is used here because the ASSERT macros return without a value and cannot stand in a
    // function that returns bytes.
    auto [status, handle] = Open(service);
    EXPECT_EQ(status, SavedGameStatus::Success);
    auto [readStatus, bytes] = Read(service, handle);
    EXPECT_EQ(readStatus, SavedGameStatus::Success);
    return bytes;
  }

  // Counts files and not copies: a stored copy takes two, its bytes and its metadata.
  size_t FilesIn(const std::filesystem::path& dir) const {
    size_t n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) n += entry.is_regular_file();
    return n;
  }

  // Built before a test body starts and destroyed after it ends, so it outlives the services whose
  // answers it delivers.
  engine::Engine engine;
  std::filesystem::path folder;
};

// A refused sign-in is still answered, with false, and at the same moment as a successful one.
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

// Without a sign-in, requests are refused but still answered, and the refused progress leaves no
// record behind.
TEST_F(GamesServiceTest, SignedOutPlayerCanNeitherOpenNorReport) {
  DesktopGamesService service(folder, {.failSignIn = true});
  SignIn(service);
  EXPECT_EQ(Open(service).first, SavedGameStatus::AuthenticationError);
  std::optional<bool> progress, score;
  service.ReportProgress("ach", 100, [&](bool ok) { progress = ok; });
  service.ReportScore(5, "board", [&](bool ok) { score = ok; });
  Frame();
  // An empty optional does not equal false, so this also proves that the callback ran.
  EXPECT_EQ(progress, false);
  EXPECT_EQ(score, false);
  EXPECT_TRUE(service.Achievements().empty());
}

TEST_F(GamesServiceTest, SavedGameRoundTripSurvivesARestart) {
  // Zeros at both ends and bytes above 0x7F would be lost or changed if the content were handled
  // as a C string or as text.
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
  // The copy part of a handle is empty when the slot had nothing usable to open, so a filled one
  // shows that the stored copy was found.
  ASSERT_FALSE(handle.copy.empty());
  EXPECT_TRUE(std::filesystem::exists(restarted.Where(handle))) << restarted.Where(handle);
}

// StoreCopy puts copies side by side without a handle, which is how a conflict arises here. Of the
// play times 50, 120 and 80 the longest wins, so opening gives 'b', neither the first nor the last
// one stored.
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
  // Two files belong to the winner and two to the broken copy, which is passed over but left in
  // place. With the losers still there it would be 8.
  EXPECT_EQ(FilesIn(folder / "saves" / "r5.dat"), 4u) << "the losing copies are dropped";

  // A commit replaces the copy it opened, even with less play time: only copies conflict.
  ASSERT_EQ(Commit(service, handle, {'d'}, 5), SavedGameStatus::Success);
  // Had the commit only added a copy, 'b' with 120 would still beat 'd' with 5.
  EXPECT_EQ(Load(service), Bytes{'d'});
  // Two commits through one handle leave two copies: the longer one wins at the next open.
  auto [again, second] = Open(service);
  ASSERT_EQ(Commit(service, second, {'e'}, 7), SavedGameStatus::Success);
  // The first commit already replaced the copy this handle names, so 'f' is stored beside 'e'
  // instead of over it. At the next open 7 beats 6; a plain overwrite would have given 'f'.
  ASSERT_EQ(Commit(service, second, {'f'}, 6), SavedGameStatus::Success);
  EXPECT_EQ(Load(service), Bytes{'e'});
}

TEST_F(GamesServiceTest, SwitchesMakeEachStepFailWithANamedStatus) {
  DesktopGamesService service(folder);
  ASSERT_TRUE(SignIn(service));
  ASSERT_TRUE(service.StoreCopy("r5.dat", {'k'}, 1));
  // Opened while no switch is set, so the read and the commit below fail at their own step and not
  // for lack of a handle.
  auto [status, handle] = Open(service);
  ASSERT_EQ(status, SavedGameStatus::Success);

  service.switches.failOpen = true;
  EXPECT_EQ(Open(service).first, SavedGameStatus::InternalError);
  // Assigning a whole new set also clears the switch from the step before, so one failure is
  // tested at a time.
  service.switches = {.failRead = true};
  EXPECT_EQ(Read(service, handle).first, SavedGameStatus::InternalError);
  service.switches = {.failCommit = true};
  // The play time of 99 is far above the stored 1, so if the failed commit left anything behind,
  // the load below would return 'x' instead of 'k'.
  EXPECT_EQ(Commit(service, handle, {'x'}, 99), SavedGameStatus::InternalError);
  service.switches = {};
  EXPECT_EQ(Load(service), Bytes{'k'}) << "a failed commit leaves the stored copy";
  EXPECT_EQ(platform::SavedGameStatusName(SavedGameStatus::InternalError), "InternalError");
}

// Both parts of a handle end up in file paths, so the slot name and the copy name are held to the
// same rule, with one exception for an empty copy name.
TEST_F(GamesServiceTest, SlotNamesCannotLeaveTheFolder) {
  // Rooted one level below the fixture's folder, so that a file written outside the service's own
  // folder can be looked for.
  DesktopGamesService service(folder / "games");
  ASSERT_TRUE(SignIn(service));
  for (const std::string name : {"", "..", "../escape", "a/b", "/tmp/x", ".hidden"}) {
    EXPECT_EQ(Open(service, name).first, SavedGameStatus::BadInputError) << name;
    EXPECT_EQ(Commit(service, SavedGameHandle{name, ""}, {'x'}, 1), SavedGameStatus::BadInputError) << name;
    // An empty copy name is valid and means that there is no earlier copy to replace, unlike an
    // empty slot name, which is refused above.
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
    // The lower value is still answered with true; the record simply stays at 100.
    service.ReportProgress("ach_trees", 30, note);  // progress never goes back
    service.ReportProgress("ach_half", 40, note);
    // One byte over the limit. The next id contains 0xFF, a byte that cannot occur in UTF-8. Both
    // are answered with false and leave no record.
    service.ReportProgress(std::string(GamesService::kMaxIdBytes + 1, 'x'), 100, note);
    service.ReportProgress("bad\xFF", 100, note);
    // The values rise and then fall so that best and last differ: 42 and 7, after 3 submissions.
    for (int64_t score : {10, 42, 7}) service.ReportScore(score, "board_trees", note);
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false, true, true, true}));
  }
  DesktopGamesService restarted(folder);
  const auto achievements = restarted.Achievements();
  ASSERT_EQ(achievements.size(), 2u);
  // The list comes back ordered by id, not by time of report: ach_trees was reported first.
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
  // Board b survives with its unreadable best score as 0, while c is dropped because its value is
  // not an object.
  ASSERT_EQ(service.Leaderboards().size(), 1u);
  EXPECT_EQ(service.Leaderboards()[0].best, 0);
}

// The boards as the file on disk holds them (none when there is no file).
platform::LeaderboardRecords BoardsOnDisk(const std::filesystem::path& folder) {
  // The problems found while reading are dropped, since callers here only want the records. A
  // missing file is read as an empty object and so gives no boards.
  std::vector<std::string> problems;
  return platform::ReadLeaderboardsFile(platform::ReadFileBounded(folder / "leaderboards.json", 1 << 20).value_or("{}"),
                                        problems);
}

// Weighs two limits against each other: the file may not be rewritten for each score, yet a sudden
// end may cost at most one period of scores.
TEST_F(GamesServiceTest, TenMinutesOfScoresReplaceTheBoardsOncePerPeriodAndLoseAtMostOnePeriod) {
  DesktopGamesService service(folder);
  ASSERT_TRUE(SignIn(service));
  constexpr double kTap = 0.5;
  constexpr int kScores = 1200;  // two a second for ten minutes
  // The number of scores that fit in one write period. A period of 10 seconds, for example, would
  // hold 20, allowing 1200 / 20 = 60 rewrites over the run.
  constexpr int kScoresPerPeriod = int(DesktopGamesService::kWritePeriodSeconds / kTap);
  service.ReportProgress("ach_first", 100, nullptr);
  std::string lastSeen;
  int replacements = 0;
  for (int i = 1; i <= kScores; ++i) {
    service.ReportScore(i, "board_trees", nullptr);
    Frame();
    // Moves the write period on by hand, so ten minutes pass without waiting.
    service.Advance(kTap);
    const std::string onDisk = platform::ReadFileBounded(folder / "leaderboards.json", 1 << 20).value_or("");
    // Compares the text to detect a rewrite. The submission count grows with each score, so a
    // rewrite that includes new scores cannot leave the text unchanged.
    replacements += onDisk != lastSeen;
    lastSeen = onDisk;
    const auto boards = BoardsOnDisk(folder);
    const int64_t kept = boards.count("board_trees") ? boards.at("board_trees").submissions : 0;
    // During the first period the right side is zero or less, so having no file yet is accepted
    // there.
    ASSERT_GE(kept, i - kScoresPerPeriod) << "a kill now would lose more than a period's scores, at score " << i;
  }
  EXPECT_LE(replacements, kScores / kScoresPerPeriod);
  EXPECT_TRUE(std::filesystem::exists(folder / "achievements.json")) << "written with the first period's boards";

  service.ReportScore(kScores + 1, "board_trees", nullptr);
  // No frame runs between the report and the flush, so the score has to be on disk without waiting
  // for its answer to be delivered.
  service.Flush();  // as at pause and quit
  EXPECT_EQ(BoardsOnDisk(folder).at("board_trees").submissions, kScores + 1);
  EXPECT_EQ(BoardsOnDisk(folder).at("board_trees").best, kScores + 1);
}

// Covers destruction without a Flush: both kinds of record are still waiting when the scope ends,
// and both must be found by the next service.
TEST_F(GamesServiceTest, WhatIsLeftIsWrittenWhenTheServiceGoes) {
  {
    DesktopGamesService service(folder);
    ASSERT_TRUE(SignIn(service));
    service.ReportScore(9, "board", nullptr);
    service.ReportProgress("ach", 40, nullptr);
    Frame();
    EXPECT_FALSE(std::filesystem::exists(folder / "leaderboards.json")) << "written before its period";
  }
  DesktopGamesService restarted(folder);
  ASSERT_EQ(restarted.Leaderboards().size(), 1u);
  EXPECT_EQ(restarted.Leaderboards()[0].best, 9);
  ASSERT_EQ(restarted.Achievements().size(), 1u);
  EXPECT_EQ(restarted.Achievements()[0].percent, 40);
}

// Each file the service reads, of every odd shape: what it keeps, and whether it says so.
struct OddFile {
  const char* text;
  std::map<std::string, double> achievements;  // what the achievements file gives
  std::vector<platform::LeaderboardState> boards;  // what the boards file gives
  // Whether the log must name the file. It is checked both ways, so a warning about a well-formed
  // file fails the test too.
  bool told;
};

// Entries are judged one by one: a bad value is left out and its neighbours stay, while numbers
// out of range are pulled to the nearest limit, 250 to 100 and -3 to 0. Only text that is not a
// JSON object loses everything.
TEST_F(GamesServiceTest, OddAchievementFilesAreTakenWithAWarningAndSafeValues) {
  const OddFile cases[] = {
      {"{}", {}, {}, false},
      {R"({"a": 100, "b": 12.5})", {{"a", 100}, {"b", 12.5}}, {}, false},
      {"[1, 2", {}, {}, true},
      {"", {}, {}, true},
      {"[]", {}, {}, true},
      {"null", {}, {}, true},
      {R"("text")", {}, {}, true},
      {"42", {}, {}, true},
      {R"({"a": "x", "b": 50, "c": null, "d": [1], "e": {"percent": 3}, "f": true})", {{"b", 50}}, {}, true},
      {R"({"a": 250, "b": -3})", {{"a", 100}, {"b", 0}}, {}, true},
      {R"({"c": 1e400})", {}, {}, true},  // a number beyond a double is no JSON to the reader
      {R"({"": 5, "ok": 1})", {{"ok", 1}}, {}, true},
  };
  for (const OddFile& c : cases) {
    std::ofstream(folder / "achievements.json", std::ios::trunc) << c.text;
    // Starts before the service is built, so warnings given during construction are caught as
    // well.
    engine::LogCapture log;
    DesktopGamesService service(folder);
    std::map<std::string, double> kept;
    for (const auto& a : service.Achievements()) kept[a.id] = a.percent;
    EXPECT_EQ(kept, c.achievements) << c.text;
    EXPECT_EQ(log.Contains("achievements.json"), c.told) << c.text;
  }
  // Larger than the service reads: ignored, and said.
  std::ofstream(folder / "achievements.json", std::ios::trunc) << R"({"a": 1)" << std::string(1 << 20, ' ') << "}";
  // Padding with spaces keeps the text valid JSON, so only its length, just over 1 MiB, can be the
  // reason to ignore it.
  engine::LogCapture log;
  DesktopGamesService service(folder);
  EXPECT_TRUE(service.Achievements().empty());
  EXPECT_TRUE(log.Contains("larger than")) << "ignored without a word";
}

TEST_F(GamesServiceTest, OddBoardFilesAreTakenWithAWarningAndSafeValues) {
  // The expected numbers are best, last and submissions. A missing or unusable number becomes 0
  // while the board stays; 18446744073709551615 does not fit a signed 64-bit score. A negative
  // score is kept, but a negative submission count becomes 0. An unknown extra field costs nothing
  // except the warning.
  const OddFile cases[] = {
      {R"({"b": {"best": 5, "last": 4, "submissions": 2}})", {}, {{"b", 5, 4, 2}}, false},
      {R"({"b": {"best": "high"}, "c": 5})", {}, {{"b", 0, 0, 0}}, true},
      {R"({"b": {"best": 18446744073709551615, "last": -2, "submissions": 1}})", {}, {{"b", 0, -2, 1}}, true},
      {R"({"b": {"best": 5, "last": 4, "submissions": -7}})", {}, {{"b", 5, 4, 0}}, true},
      {R"({"b": {"best": 1.5, "last": null, "submissions": "2"}})", {}, {{"b", 0, 0, 0}}, true},
      {R"({"b": {"best": 5, "last": 4, "submissions": 2, "extra": true}})", {}, {{"b", 5, 4, 2}}, true},
      {R"({"b": {"best": 5}})", {}, {{"b", 5, 0, 0}}, true},
      {R"({"b": [1, 2], "c": null})", {}, {}, true},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", {}, {}, true},
      {"{\"b\": {\"best\": 1}", {}, {}, true},
  };
  for (const OddFile& c : cases) {
    std::ofstream(folder / "leaderboards.json", std::ios::trunc) << c.text;
    engine::LogCapture log;
    DesktopGamesService service(folder);
    const auto boards = service.Leaderboards();
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(boards.size(), c.boards.size()) << c.text;
    for (size_t i = 0; i < boards.size(); ++i) {
      EXPECT_EQ(boards[i].boardId, c.boards[i].boardId) << c.text;
      EXPECT_EQ(boards[i].best, c.boards[i].best) << c.text;
      EXPECT_EQ(boards[i].last, c.boards[i].last) << c.text;
      EXPECT_EQ(boards[i].submissions, c.boards[i].submissions) << c.text;
    }
    EXPECT_EQ(log.Contains("leaderboards.json"), c.told) << c.text;
  }
}

// The file starts at the largest signed 64-bit value, where adding one would overflow. The count
// stays put, but the score itself is still taken: last becomes 3 and best remains 7.
TEST_F(GamesServiceTest, AScoreCountAtTheLargestNumberStaysThere) {
  std::ofstream(folder / "leaderboards.json") << R"({"b": {"best": 7, "last": 7, "submissions": 9223372036854775807}})";
  DesktopGamesService service(folder);
  ASSERT_TRUE(SignIn(service));
  std::optional<bool> answer;
  service.ReportScore(3, "b", [&](bool ok) { answer = ok; });
  Frame();
  EXPECT_EQ(answer, true);
  ASSERT_EQ(service.Leaderboards().size(), 1u);
  EXPECT_EQ(service.Leaderboards()[0].submissions, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(service.Leaderboards()[0].best, 7);
  EXPECT_EQ(service.Leaderboards()[0].last, 3);
}

// A slot whose only copy has unusable metadata opens like a new one: with success and an empty
// copy name, plus a warning that names the metadata file.
TEST_F(GamesServiceTest, ACopyWhosePlayTimeCannotBeReadIsPassedOverWithAWarning) {
  for (const char* metadata : {R"({"playTime": "long"})", R"({"playTime": -1})", R"({"playTime": 1e400})", "[]",
                               R"({"time": 5})", ""}) {
    // Clears the slot for each round, so the odd copy is the only candidate and nothing from the
    // round before can be opened instead.
    std::filesystem::remove_all(folder / "saves");
    const auto slot = folder / "saves" / "r5.dat";
    std::filesystem::create_directories(slot);
    std::ofstream(slot / "odd.bin") << "x";
    std::ofstream(slot / "odd.json") << metadata;
    DesktopGamesService service(folder);
    ASSERT_TRUE(SignIn(service));
    // Capturing begins after sign-in, so the warning has to come from the open itself.
    engine::LogCapture log;
    const auto [status, handle] = Open(service);
    EXPECT_EQ(status, SavedGameStatus::Success) << metadata;
    EXPECT_TRUE(handle.copy.empty()) << metadata;
    EXPECT_TRUE(log.Contains("odd.json")) << metadata;
  }
}

}  // namespace
