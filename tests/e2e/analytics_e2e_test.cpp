// The real program, headless, with the desktop stand-ins: what a scripted run leaves in the
// analytics file and on the local leaderboards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/prepared_save.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AnalyticsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("choptap-e2e-analytics-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  int Run(const std::string& options) {
    const std::string command = std::string("'") + CHOPTAP_BINARY + "' --headless --data-dir '" + folder_.string() +
                                "' " + options + " > '" + (folder_ / "out.log").string() + "' 2>&1";
    return std::system(command.c_str());
  }

  fs::path folder_;
};

// Half a minute of chopping: the analytics file holds the collection switch and the login of the
// one start, and the chopped enemies reach the games service's board for trees.
TEST_F(AnalyticsE2e, AScriptedRunLeavesItsAnalyticsLinesAndTheTreesScore) {
  ASSERT_EQ(Run("--frames 60"), 0) << e2e::ReadFile(folder_ / "out.log");
  auto save = e2e::SaveIn(folder_);
  ASSERT_TRUE(save.has_value());
  e2e::FinishTheTutorial(*save);
  e2e::WriteSave(folder_, *save);
  fs::remove(folder_ / "analytics.jsonl");

  std::ostringstream script;
  script << e2e::ChoppingScript() << "quit\n";
  std::ofstream(folder_ / "play.txt") << script.str();
  ASSERT_EQ(Run("--seed 3 --script '" + (folder_ / "play.txt").string() + "'"), 0) << e2e::ReadFile(folder_ / "out.log");

  std::vector<json> lines;
  std::istringstream text(e2e::ReadFile(folder_ / "analytics.jsonl"));
  for (std::string line; std::getline(text, line);) {
    json record = json::parse(line);
    record.erase("time");
    lines.push_back(record);
  }
  EXPECT_EQ(lines, (std::vector<json>{{{"service", "analytics"}, {"kind", "collection"}, {"enabled", true}},
                                      {{"service", "analytics"}, {"kind", "login"}}}));

  save = e2e::SaveIn(folder_);
  ASSERT_TRUE(save.has_value() && save->persistentData.has_value());
  ASSERT_GT(save->persistentData->trees, 0);
  const json boards = json::parse(e2e::ReadFile(folder_ / "games" / "leaderboards.json"));
  EXPECT_EQ(boards["lb_total_trees"]["best"], save->persistentData->trees);
}

}  // namespace
