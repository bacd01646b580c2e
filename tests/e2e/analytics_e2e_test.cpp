// The real program, headless, with the desktop stand-ins: what a scripted run leaves in the
// analytics file and on the local leaderboards.
#include <gtest/gtest.h>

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

// Half a minute of chopping: the analytics file holds the collection switch and the login of the
// one start, and the chopped enemies reach the games service's board for trees.
TEST(AnalyticsE2e, AScriptedRunLeavesItsAnalyticsLinesAndTheTreesScore) {
  const e2e::DataFolder data("analytics");
  const fs::path& folder = data.path;
  ASSERT_EQ(data.Run("--frames 60"), 0) << e2e::ReadFile(folder / "out.log");
  auto save = e2e::SaveIn(folder);
  ASSERT_TRUE(save.has_value());
  e2e::FinishTheTutorial(*save);
  e2e::WriteSave(folder, *save);
  fs::remove(folder / "analytics.jsonl");

  std::ostringstream script;
  script << e2e::ChoppingScript() << "quit\n";
  std::ofstream(folder / "play.txt") << script.str();
  ASSERT_EQ(data.Run("--seed 3 --script '" + (folder / "play.txt").string() + "'"), 0)
      << e2e::ReadFile(folder / "out.log");

  std::vector<json> lines;
  std::istringstream text(e2e::ReadFile(folder / "analytics.jsonl"));
  for (std::string line; std::getline(text, line);) {
    json record = json::parse(line);
    record.erase("time");
    lines.push_back(record);
  }
  // The start's two lines; after them only the advertisements' loading is reported.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(std::vector<json>(lines.begin(), lines.begin() + 2),
            (std::vector<json>{{{"service", "analytics"}, {"kind", "collection"}, {"enabled", true}},
                               {{"service", "analytics"}, {"kind", "login"}}}));
  for (size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i]["name"], "ad_loaded") << lines[i].dump();

  save = e2e::SaveIn(folder);
  ASSERT_TRUE(save.has_value() && save->persistentData.has_value());
  ASSERT_GT(save->persistentData->trees, 0);
  const json boards = json::parse(e2e::ReadFile(folder / "games" / "leaderboards.json"));
  EXPECT_EQ(boards["lb_total_trees"]["best"], save->persistentData->trees);
}

}  // namespace
