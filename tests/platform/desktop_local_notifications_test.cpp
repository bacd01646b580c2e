// The desktop's scheduled-notifications file: written whole on every change, emptied when the
// game comes back and at every start; a write that fails is told once per cause.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log.hpp"
#include "platform/notifications/desktop_local_notifications.hpp"

namespace {

namespace fs = std::filesystem;

// Follows one file through a session. Cancelling leaves a file with an empty list, while returning
// removes the file itself, so the two are checked differently.
TEST(DesktopLocalNotifications, WritesWhatIsScheduledAndEmptiesItOnReturnAndAtTheNextStart) {
  const fs::path folder = fs::temp_directory_path() / ("choptap-notifications-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "notifications.json";
  // Opens the file afresh for each look. Parsing throws when there is no valid JSON, so call it
  // only while the file should exist.
  const auto read = [&file] { return nlohmann::json::parse(std::ifstream(file)); };
  {
    platform::DesktopLocalNotifications service(file);
    service.RegisterChannel({"1", "Default Channel", "Generic notifications", 2});
    // 3600 seconds after the clock's epoch is one hour into 1970 in UTC, which gives the exact
    // text expected below whatever the local time zone.
    const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(3600));
    service.Schedule({"12 waiting", "Collect 12", "icon_0", "icon_1", at}, "1");
    const nlohmann::json written = read();
    ASSERT_EQ(written["notifications"].size(), 1u);
    EXPECT_EQ(written["notifications"][0]["title"], "12 waiting");
    EXPECT_EQ(written["notifications"][0]["fire_time"], "1970-01-01T01:00:00Z");
    EXPECT_EQ(written["channels"][0]["importance"], 2);
    service.CancelAll();
    EXPECT_TRUE(read()["notifications"].empty());
    service.Schedule({"again", "", "icon_0", "icon_1", at}, "1");
    service.Returned();
    EXPECT_FALSE(fs::exists(file));
    // Scheduled last before the scope ends: the file has to outlive the service that wrote it, or
    // the next start would have nothing to empty.
    service.Schedule({"left for the next start", "", "icon_0", "icon_1", at}, "1");
  }
  ASSERT_TRUE(fs::exists(file));
  // Construction alone has to remove the file; no other call is made on this service.
  platform::DesktopLocalNotifications nextStart(file);
  EXPECT_FALSE(fs::exists(file));
  fs::remove_all(folder);
}

// Walks through failing, working and failing again. A success in between makes the same cause news
// again, so the log grows from 1 entry to 2.
TEST(DesktopLocalNotifications, AFailingWriteIsToldOnceForEachCauseInOneSentence) {
  const fs::path folder = fs::temp_directory_path() / ("choptap-notifications-fail-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "notifications.json";
  engine::LogCapture log;
  platform::DesktopLocalNotifications service(file);
  const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(3600));
  const auto leave = [&] {  // what going away does: five rewrites
    service.CancelAll();
    service.RegisterChannel({"1", "Default Channel", "Generic notifications", 2});
    for (int i = 0; i < 3; ++i) service.Schedule({"waiting", "", "icon_0", "icon_1", at}, "1");
  };
  // A directory with something in it stands at the file's own path, so a finished temporary file
  // cannot be renamed onto it.
  fs::create_directories(file / "in the way");  // no rename replaces it
  leave();
  EXPECT_EQ(log.Count("notifications"), 1u);
  // Counts the whole log, not just lines that mention notifications, so an extra message from a
  // lower layer would show here.
  EXPECT_EQ(log.entries().size(), 1u) << "one line, no second one from below";
  EXPECT_NE(log.entries().front().text.find("The scheduled notifications could not be written (cannot replace"),
            std::string::npos) << log.entries().front().text;
  fs::remove_all(file);
  leave();
  EXPECT_EQ(log.entries().size(), 1u) << "the writes work again";
  // The working round left a regular file here, and no directory can be made beneath that path
  // until it is gone.
  fs::remove(file);
  fs::create_directories(file / "in the way");
  leave();
  EXPECT_EQ(log.entries().size(), 2u) << "failing again after working is told again";
  fs::remove_all(folder);
}

}  // namespace
