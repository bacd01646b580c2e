// A gem pack bought in the real program while the process is killed, or the disk fails, at each
// step of the file writes of the purchase in turn (CHOPTAP_FILE_FAULT counts the steps on the save,
// its last good copy and the store's orders: creating, writing, flushing, closing and renaming
// their temporaries, linking and removing). After every one of them, the next start has the pack's
// gems exactly once when the order was paid, and none when it was not, and no order is left at
// the store.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/prepared_save.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPack = "com.choptap.gems_handful";
constexpr double kPackGems = 100;
constexpr const char* kCountedFiles = "r5.dat r5.dat.last-good pending_orders.json";
// Runs side by side; each is a few hundred milliseconds of a headless program.
constexpr int kAtOnce = 4;

struct RunResult {
  int status = -1;
  std::string log;
};

// The program headless on `data`, with CHOPTAP_FILE_FAULT set to `fault` when it is not empty.
RunResult Start(const fs::path& data, const std::vector<std::string>& options, const std::string& fault) {
  std::vector<std::string> argv = {CHOPTAP_BINARY, "--headless", "--data-dir", data.string()};
  argv.insert(argv.end(), options.begin(), options.end());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("CHOPTAP_FILE_FAULT=")) env.emplace_back(*e);
  if (!fault.empty()) env.push_back("CHOPTAP_FILE_FAULT=" + fault);
  std::vector<char*> args, envp;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const fs::path log = data.parent_path() / (data.filename().string() + ".log");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  RunResult run;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.log = e2e::ReadFile(log);
  return run;
}

nlohmann::json StoreFile(const fs::path& data) {
  const nlohmann::json j = nlohmann::json::parse(e2e::ReadFile(data / "store" / "pending_orders.json"), nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

// The orders the store still lists; none when there is no file.
size_t PendingOrders(const fs::path& data) {
  const nlohmann::json j = StoreFile(data);
  return j.contains("pending") && j["pending"].is_array() ? j["pending"].size() : 0;
}

// Above 1 once an order was paid: the store's count goes on after the order is delivered.
long NextOrder(const fs::path& data) {
  const nlohmann::json j = StoreFile(data);
  return j.contains("nextOrder") && j["nextOrder"].is_number_integer() ? j["nextOrder"].get<long>() : 1;
}

size_t PacksIn(const game::SaveData& save) { return size_t(std::count(save.inApps.begin(), save.inApps.end(), kPack)); }

size_t Temporaries(const fs::path& data) {
  size_t found = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    found += it->path().filename().string().find(".tmp-") != std::string::npos;
  return found;
}

class PurchaseFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base);
    ASSERT_EQ(Start(base, {"--frames", "60"}, "").status, 0);
    std::optional<game::SaveData> save = e2e::SaveIn(base);
    ASSERT_TRUE(save.has_value());
    e2e::FinishTheTutorial(*save);
    gems = save->hardAmount;
    e2e::WriteSave(base, *save);
    std::ofstream(script) << "wait 1\nclick TopShopButton\nwait 1\nclick ShopGemsCell\nwait 3\n";
  }

  // A run from a copy of `from` with the fault given, then a plain start; what is wrong after
  // them, empty when all is well. `hit` tells whether the fault's step came at all.
  std::string Rehearse(const fs::path& from, const std::vector<std::string>& options, const std::string& mode, int step,
                       bool& hit) const {
    const fs::path data = folder.path / (from.filename().string() + "-" + mode + "-" + std::to_string(step));
    fs::remove_all(data);
    fs::copy(from, data, fs::copy_options::recursive);
    const RunResult faulty = Start(data, options, mode + " " + std::to_string(step) + " " + kCountedFiles);
    hit = faulty.log.find("choptap: file fault at step " + std::to_string(step) + ":") != std::string::npos;
    if (!hit && faulty.status != 0) return "a run past the last step ended with " + std::to_string(faulty.status) + "\n" + faulty.log;
    if (mode == "kill" && hit && faulty.status != 128 + SIGKILL) return "not killed:\n" + faulty.log;
    // Paid when the store had the order on file before, or put it there in this run.
    const bool paid = PendingOrders(from) > 0 || NextOrder(data) > NextOrder(from);

    const RunResult next = Start(data, {"--frames", "10"}, "");
    const std::optional<game::SaveData> after = e2e::SaveIn(data);
    std::string wrong;
    if (next.status != 0 || !after) return "the next start failed (" + std::to_string(next.status) + ")\n" + next.log;
    const size_t packs = PacksIn(*after);
    if (packs != (paid ? 1u : 0u))
      wrong += "the pack is booked " + std::to_string(packs) + " times for " + (paid ? "a paid" : "an unpaid") + " order\n";
    if (after->hardAmount != gems + kPackGems * double(packs))
      wrong += "gems " + std::to_string(after->hardAmount) + " for " + std::to_string(packs) + " packs\n";
    if (PendingOrders(data) != 0) wrong += "orders are left at the store\n";
    if (Temporaries(data) != 0) wrong += "temporaries are left in the data folder\n";
    if (!wrong.empty()) wrong += "the faulty run:\n" + faulty.log + "the next start:\n" + next.log;
    else fs::remove_all(data);
    return wrong;
  }

  // Every step of `mode` in runs from `from`, from the first until a run ends before its step
  // comes; the number of steps rehearsed.
  int RehearseEveryStep(const std::string& mode, const fs::path& from, const std::vector<std::string>& options) {
    int steps = 0;
    for (int first = 1;; first += kAtOnce) {
      std::vector<std::future<std::pair<bool, std::string>>> runs;
      for (int step = first; step < first + kAtOnce; ++step)
        runs.push_back(std::async(std::launch::async, [this, mode, step, from, options] {
          bool hit = false;
          std::string wrong = Rehearse(from, options, mode, step, hit);
          return std::make_pair(hit, std::move(wrong));
        }));
      bool past = false;
      for (int i = 0; i < kAtOnce; ++i) {
        auto [hit, wrong] = runs[size_t(i)].get();
        EXPECT_EQ(wrong, "") << mode << " at step " << first + i << " from " << from.filename();
        if (hit) steps = std::max(steps, first + i);
        else past = true;
      }
      if (past || HasFailure()) return steps;
    }
  }
  int RehearseEveryStepOfAPurchase(const std::string& mode) {
    return RehearseEveryStep(mode, base, {"--seed", "3", "--script", script.string()});
  }

  // The base with the purchase paid and its note on file, the run killed before the save with
  // the gems: the next start delivers it.
  fs::path PaidButNotBooked() const {
    const fs::path paid = folder.path / "paid";
    fs::copy(base, paid, fs::copy_options::recursive);
    const RunResult run = Start(paid, {"--seed", "3", "--script", script.string()}, "kill 1 r5.dat r5.dat.last-good");
    EXPECT_EQ(run.status, 128 + SIGKILL) << run.log;
    EXPECT_EQ(PendingOrders(paid), 1u);
    EXPECT_TRUE(StoreFile(paid)["pending"][0].contains("delivery")) << StoreFile(paid).dump();
    return paid;
  }

  e2e::DataFolder folder{"purchase-faults"};
  const fs::path base = folder.path / "base";
  const fs::path script = folder.path / "buy.txt";
  double gems = 0;
};

TEST_F(PurchaseFaults, KilledAtEveryFileStepOfAPurchaseThePaidPackIsDeliveredExactlyOnce) {
  const int steps = RehearseEveryStepOfAPurchase("kill");
  // The order, its note, the save with the gems (its last good copy first), the store's rewrite
  // and the quit's save: six steps to each write, two to each last good copy.
  EXPECT_GE(steps, 4 * 6 + 2);
  // And the delivery at the next start of an order paid but not booked, killed at every step.
  const int again = RehearseEveryStep("kill", PaidButNotBooked(), {"--frames", "10"});
  EXPECT_GE(again, 3 * 6 + 2);
  std::printf("killed at each of %d file steps of a purchase and %d of its delivery at the next start\n", steps, again);
}

TEST_F(PurchaseFaults, AFailingWriteAtEveryStepOfAPurchaseNeitherLosesNorDoublesThePack) {
  EXPECT_GE(RehearseEveryStepOfAPurchase("fail"), 4 * 6 + 2);
  EXPECT_GE(RehearseEveryStepOfAPurchase("full"), 4 * 6 + 2) << "the disk full from that step on";
  const fs::path paid = PaidButNotBooked();
  EXPECT_GE(RehearseEveryStep("fail", paid, {"--frames", "10"}), 3 * 6 + 2);
  EXPECT_GE(RehearseEveryStep("full", paid, {"--frames", "10"}), 3 * 6 + 2);
}

// The store's file after a hand edit or another program's write: every start goes on, says what
// it left out, and the run ends normally.
TEST(StoreFile, OrdersOfTheWrongTypesAndShapesNeverStopTheProgram) {
  e2e::DataFolder folder("store-file");
  const fs::path data = folder.path / "data";
  const char* texts[] = {R"({"nextOrder": "x", "pending": []})", R"({"pending": [{"product": 5, "transaction": "local-1"}]})",
                         R"({"pending": [{"product": "com.choptap.gems_handful", "transaction": null}]})",
                         R"([{"product": "com.choptap.gems_handful", "transaction": "local-1"}])"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    fs::create_directories(data / "store");
    std::ofstream(data / "store" / "pending_orders.json") << text;
    const RunResult run = Start(data, {"--frames", "3"}, "");
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("The local store's pending orders file"), std::string::npos) << run.log;
  }
}

}  // namespace
