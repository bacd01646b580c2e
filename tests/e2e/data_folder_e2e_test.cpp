// The real program against what its data folder may hold: pipes where its files go, a file in its
// place, and runs killed outright (SIGKILL) at random moments of play and while a save is being
// written, after which every start must play from a save that is not behind the last run that
// ended normally.
// CHOPTAP_KILL_ROUNDS sets the number of kills (scripts/kill runs many), CHOPTAP_KILL_SEED the seed of
// their moments (printed at every run, to replay one).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "e2e/prepared_save.hpp"
#include "support/folder_names.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What must never go back.
struct Progress {
  double coins = 0;
  long kills = 0;
  float playTime = 0;
};

Progress ProgressOf(const game::SaveData& save) {
  Progress p{save.softAmount, 0, save.timeTotal};
  for (const game::EnemyDefeatedSaveData& level : save.enemiesDefeatedData) p.kills += level.amount;
  return p;
}

std::string Describe(const Progress& p) {
  return std::to_string(p.coins) + " coins, " + std::to_string(p.kills) + " kills, " + std::to_string(p.playTime) + " s";
}

// The program started headless on a data folder; its output goes to `log`.
pid_t Start(const fs::path& data, const std::vector<std::string>& options, const fs::path& log) {
  std::vector<std::string> argv = {CHOPTAP_BINARY, "--headless", "--data-dir", data.string()};
  argv.insert(argv.end(), options.begin(), options.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for the program's end, killing it when it takes longer than `limit`; its exit status, or
// -1 when it had to be killed.
int Finish(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    ::usleep(10000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Kills the program the moment a temporary file of the save appears in `data`, or after `limit`
// when none does; true when it was killed with the temporary there.
bool KillWhileSaving(pid_t pid, const fs::path& data, std::chrono::milliseconds limit) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ::inotify_add_watch(watch, data.c_str(), IN_CREATE);
  const auto deadline = Clock::now() + limit;
  bool seen = false;
  while (!seen && Clock::now() < deadline) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len && std::string(event->name).starts_with("r5.dat.tmp-")) seen = true;
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(watch);
  return seen && !testing_files::NamesStartingWith(data, "r5.dat.tmp-").empty();
}

int Rounds() {
  const char* rounds = std::getenv("CHOPTAP_KILL_ROUNDS");
  return rounds ? std::max(1, std::atoi(rounds)) : 4;
}

// The seed of the kills' moments: CHOPTAP_KILL_SEED replays a run, else a fresh one each time.
uint32_t KillSeed() {
  const char* seed = std::getenv("CHOPTAP_KILL_SEED");
  return seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : std::random_device{}();
}

TEST(DataFolder, PipesWhereTheFilesGoDoNotHoldUpARun) {
  e2e::DataFolder folder("pipes");
  const fs::path data = folder.path / "data", log = folder.path / "run.log";
  for (const char* sub : {"store", "games"}) fs::create_directories(data / sub);
  const char* files[] = {"r5.dat", "data.json", "analytics.jsonl", "notifications.json", "store/pending_orders.json",
                         "games/achievements.json", "games/leaderboards.json"};
  for (const char* file : files) ASSERT_EQ(::mkfifo((data / file).c_str(), 0600), 0) << file;
  const int status = Finish(Start(data, {"--frames", "3"}, log), std::chrono::seconds(60));
  const std::string output = e2e::ReadFile(log);
  // A save that is no file, with no copy to fall back on: the run plays with saving off, and says so.
  ASSERT_EQ(status, 4) << (status == -1 ? "still waiting after a minute\n" : "") << output;
  EXPECT_NE(output.find("The save file is unreadable (not a regular file: " + (data / "r5.dat").string()),
            std::string::npos) << output;
  EXPECT_NE(output.find("The content cache cannot be read"), std::string::npos) << output;
  EXPECT_NE(output.find("choptap: the progress of this run was not saved"), std::string::npos) << output;
}

// A data folder that cannot be written (here a file in its place): the game plays, and the run ends
// with the status that says its progress is lost; a folder that takes the save ends cleanly.
TEST(DataFolder, ARunWhoseProgressCannotBeSavedEndsWithItsOwnStatus) {
  e2e::DataFolder folder("unwritable");
  const fs::path data = folder.path / "data", log = folder.path / "run.log";
  std::ofstream(data) << "a file where the folder should be";
  int status = Finish(Start(data, {"--frames", "3"}, log), std::chrono::seconds(60));
  std::string output = e2e::ReadFile(log);
  EXPECT_EQ(status, 4) << output;
  EXPECT_NE(output.find("The data folder cannot be written"), std::string::npos) << output;
  EXPECT_NE(output.find("choptap: the progress of this run was not saved"), std::string::npos) << output;

  fs::remove(data);
  status = Finish(Start(data, {"--frames", "3"}, log), std::chrono::seconds(60));
  output = e2e::ReadFile(log);
  EXPECT_EQ(status, 0) << output;
  EXPECT_TRUE(e2e::SaveIn(data).has_value());
}

TEST(DataFolder, KilledRunsNeverLeaveTheNextStartBehindTheLastCompletedRun) {
  e2e::DataFolder folder("kill");
  const fs::path data = folder.path / "data", log = folder.path / "run.log";
  fs::create_directories(data);
  std::ofstream(folder.path / "chop.txt") << e2e::ChoppingScript();
  const std::vector<std::string> play = {"--frames", "100000", "--script", (folder.path / "chop.txt").string()};
  // A short run that ends normally: it loads what the last run left and saves it again at its quit.
  auto completedRun = [&](const std::string& after) -> Progress {
    const int status = Finish(Start(data, {"--frames", "3"}, log), std::chrono::seconds(60));
    EXPECT_EQ(status, 0) << "after " << after << ": " << e2e::ReadFile(log);
    const std::optional<game::SaveData> save = e2e::SaveIn(data);
    EXPECT_TRUE(save.has_value()) << "after " << after;
    return save ? ProgressOf(*save) : Progress{};
  };

  completedRun("the first start");
  std::optional<game::SaveData> first = e2e::SaveIn(data);
  ASSERT_TRUE(first.has_value());
  e2e::FinishTheTutorial(*first);
  e2e::WriteSave(data, *first);
  Progress last = completedRun("the tutorial");

  const uint32_t seed = KillSeed();
  std::printf("kill moments drawn with CHOPTAP_KILL_SEED=%u\n", seed);
  SCOPED_TRACE("CHOPTAP_KILL_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  int killedWhileSaving = 0;
  for (int round = 0; round < Rounds(); ++round) {
    const pid_t pid = Start(data, play, log);
    ASSERT_GT(pid, 0);
    std::string how;
    if (round % 2 == 0) {
      // Some play, then the end of the world at a random moment.
      ::usleep(std::uniform_int_distribution<useconds_t>(200000, 1200000)(random));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      how = "a kill during play";
    } else {
      killedWhileSaving += KillWhileSaving(pid, data, std::chrono::seconds(20));
      how = "a kill while saving";
    }
    const Progress now = completedRun(how + " in round " + std::to_string(round));
    EXPECT_GE(now.coins, last.coins) << how << ": " << Describe(now) << " after " << Describe(last);
    EXPECT_GE(now.kills, last.kills) << how << ": " << Describe(now) << " after " << Describe(last);
    EXPECT_GE(now.playTime, last.playTime) << how << ": " << Describe(now) << " after " << Describe(last);
    EXPECT_TRUE(testing_files::NamesStartingWith(data, "r5.dat.tmp-").empty()) << "a leftover temporary survived a start";
    last = now;
    if (HasFailure()) break;
  }
  std::printf("%d of %d kills came while a save was being written; the player ended at %s\n", killedWhileSaving,
              Rounds(), Describe(last).c_str());
}

}  // namespace
