// The real program, headless, with the desktop stand-ins: what a scripted run leaves in the
// analytics file and on the local leaderboards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/prepared_save.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A first run makes the player; the save is then put past the tutorial.
void StartPastTheTutorial(const e2e::DataFolder& data) {
  ASSERT_EQ(data.Run("--frames 60"), 0) << e2e::ReadFile(data.path / "out.log");
  auto save = e2e::SaveIn(data.path);
  ASSERT_TRUE(save.has_value());
  e2e::FinishTheTutorial(*save);
  e2e::WriteSave(data.path, *save);
}

// Half a minute of chopping: the analytics file holds the collection switch and the login of the
// one start, and the chopped enemies reach the games service's board for trees.
TEST(AnalyticsE2e, AScriptedRunLeavesItsAnalyticsLinesAndTheTreesScore) {
  const e2e::DataFolder data("analytics");
  const fs::path& folder = data.path;
  ASSERT_NO_FATAL_FAILURE(StartPastTheTutorial(data));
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

  const auto save = e2e::SaveIn(folder);
  ASSERT_TRUE(save.has_value() && save->persistentData.has_value());
  ASSERT_GT(save->persistentData->trees, 0);
  const json boards = json::parse(e2e::ReadFile(folder / "games" / "leaderboards.json"));
  EXPECT_EQ(boards["lb_total_trees"]["best"], save->persistentData->trees);
}

// The program takes its number conventions from the desktop's locale: on a German desktop the
// purchase total goes to the analytics service with a decimal comma, however --lang plays.
TEST(AnalyticsE2e, APurchaseOnAGermanDesktopReportsItsTotalWithADecimalComma) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* total;
  };
  const Case cases[] = {{"de_DE.UTF-8", "en", "0,99"}, {"C", "de", "0.99"}};
  const char* old = std::getenv("LC_ALL");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lcAll);
    const e2e::DataFolder data("locale");
    const fs::path& folder = data.path;
    ASSERT_NO_FATAL_FAILURE(StartPastTheTutorial(data));
    // The shop's first gem pack costs $0.99; headless, the store's question approves by itself.
    std::ofstream(folder / "buy.txt") << "wait 2\nclick TopShopButton\nwait 1\nclick ShopGemsCell\nwait 2\nquit\n";
    ::setenv("LC_ALL", c.lcAll, 1);
    const int status = data.Run(std::string("--lang ") + c.lang + " --script '" + (folder / "buy.txt").string() + "'");
    if (saved) ::setenv("LC_ALL", saved->c_str(), 1);
    else ::unsetenv("LC_ALL");
    ASSERT_EQ(status, 0) << e2e::ReadFile(folder / "out.log");

    std::optional<json> purchase;
    std::istringstream text(e2e::ReadFile(folder / "analytics.jsonl"));
    for (std::string line; std::getline(text, line);)
      if (json record = json::parse(line); record.value("name", "") == "buy_any_inapp" && record["service"] == "analytics")
        purchase = record;
    ASSERT_TRUE(purchase.has_value()) << e2e::ReadFile(folder / "analytics.jsonl");
    bool found = false;
    for (const auto& [name, value] : (*purchase)["params"].items())
      if (value == c.total) found = true;
    EXPECT_TRUE(found) << purchase->dump();
  }
}

}  // namespace
