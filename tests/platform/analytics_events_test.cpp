// The desktop analytics and attribution stand-ins: one JSON record a line in their shared file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/desktop_analytics.hpp"
#include "platform/analytics/desktop_attribution.hpp"
#include "platform/analytics/json_lines_file.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parses each line separately, and json::parse throws on malformed text, so a record broken over
// two lines or a blank line fails the test here.
std::vector<json> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<json> records;
  for (std::string line; std::getline(in, line);) records.push_back(json::parse(line));
  return records;
}

// Members are built in declaration order: the folder must come before the file whose path uses it,
// and the file before the two services that share it. The process id keeps test processes running
// side by side apart.
class AnalyticsEventsTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder = fs::temp_directory_path() / ("choptap-events-" + std::to_string(::getpid()));
  platform::JsonLinesFile file{folder / "sub" / "analytics.jsonl"};
  platform::DesktopAnalytics analytics{file};
  platform::DesktopAttribution attribution{file};
};

TEST_F(AnalyticsEventsTest, EachCallIsOneLineInCallOrder) {
  analytics.SetCollectionEnabled(true);
  analytics.LogLogin();
  analytics.LogEvent("watch_ad", "forge", 1);
  attribution.TrackEvent("watch_ad", {std::string("forge"), 1.0});
  analytics.LogEvent("buy_any_inapp", {{"price", "1,98"}, {"currency", "EUR"}});
  attribution.TrackEvent("ad_loaded");
  // The byte 0xFF can't occur in UTF-8. It comes back as U+FFFD, the three bytes EF BF BD expected
  // for the last record.
  analytics.LogEvent("bad \xff name");  // invalid UTF-8 from outside is replaced, not lost

  const auto records = ReadLines(file.path());
  ASSERT_EQ(records.size(), 7u);
  for (const json& record : records) EXPECT_TRUE(record["time"].is_number());
  // Takes the record by value, so the original keeps its time. The comma operator erases first and
  // then yields the shortened copy, leaving a record that can be compared exactly.
  auto without = [](json record) { return record.erase("time"), record; };
  EXPECT_EQ(without(records[0]), json({{"service", "analytics"}, {"kind", "collection"}, {"enabled", true}}));
  EXPECT_EQ(without(records[1]), json({{"service", "analytics"}, {"kind", "login"}}));
  EXPECT_EQ(without(records[2]), json::parse(R"({"service":"analytics","kind":"event","name":"watch_ad","params":{"forge":1.0}})"));
  EXPECT_EQ(without(records[3]), json::parse(R"({"service":"attribution","kind":"event","name":"watch_ad","args":["forge",1.0]})"));
  EXPECT_EQ(without(records[4])["params"], json::parse(R"({"price":"1,98","currency":"EUR"})"));
  EXPECT_EQ(without(records[5]), json::parse(R"({"service":"attribution","kind":"event","name":"ad_loaded","args":[]})"));
  EXPECT_EQ(records[6]["name"], "bad \xEF\xBF\xBD name");
}

TEST_F(AnalyticsEventsTest, AnUnwritableFileDropsTheRecordsAndTheGameGoesOn) {
  fs::create_directories(folder);
  // A regular file now holds the name of the parent folder, so analytics.jsonl can't be created
  // below it. The second LogLogin shows that a call after a failed one returns as well.
  std::ofstream(folder / "sub") << "a file where the folder should be";
  analytics.LogLogin();
  analytics.LogLogin();
  EXPECT_FALSE(fs::exists(file.path()));
}

}  // namespace
