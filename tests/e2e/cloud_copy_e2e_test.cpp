// The real program, headless and signed in to the desktop games service: the quit writes the cloud
// copy of the save, and the next run, finding its local save damaged, plays on from that copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "e2e/prepared_save.hpp"
#include "support/http_test_server.hpp"

namespace {

namespace fs = std::filesystem;

size_t CloudCopies(const fs::path& dataDir) {
  const fs::path slot = dataDir / "games" / "saves" / "r5.dat";
  std::error_code ec;
  if (!fs::is_directory(slot, ec)) return 0;
  return size_t(std::count_if(fs::directory_iterator(slot), fs::directory_iterator(),
                              [](const fs::directory_entry& e) { return e.path().extension() == ".bin"; }));
}

TEST(CloudCopyE2e, ADamagedLocalSaveIsRestoredFromTheCopyTheLastQuitWrote) {
  e2e::DataFolder folder("cloud-copy");
  // A player with play time behind them: only a copy with more play time than the local record
  // (a fresh one, once the damaged file is dropped) is taken.
  ASSERT_EQ(folder.Run("--frames 1"), 0) << e2e::ReadFile(folder.path / "out.log");
  std::optional<game::SaveData> player = e2e::SaveIn(folder.path);
  ASSERT_TRUE(player.has_value());
  ASSERT_TRUE(player->userId.has_value());
  player->timeTotal = 500;
  e2e::WriteSave(folder.path, *player);

  ASSERT_EQ(folder.Run("--frames 30"), 0) << e2e::ReadFile(folder.path / "out.log");
  ASSERT_EQ(CloudCopies(folder.path), 1u) << "the quit left no cloud copy";

  std::ofstream(folder.path / "r5.dat", std::ios::binary | std::ios::trunc) << "damaged";
  testing_http::TestServer backend;
  ASSERT_EQ(folder.Run("--frames 30 --backend " + backend.url("/")), 0) << e2e::ReadFile(folder.path / "out.log");
  EXPECT_NE(e2e::ReadFile(folder.path / "out.log").find("unreadable"), std::string::npos);
  // The content is asked for as the player of the copy, not as a new one.
  const auto asked = backend.received();
  const std::string player_id = "user_id=" + *player->userId + "&";
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const testing_http::Received& r) {
    return r.target.find(player_id) != std::string::npos;
  })) << "no request names " << *player->userId;
}

// With no last good copy beside the damaged save, the run starts from a fresh record with saving off;
// the cloud copy brings the player back, and from then on the run saves again.
TEST(CloudCopyE2e, APlayerBroughtBackFromTheCloudCopyIsSavedAgain) {
  e2e::DataFolder folder("cloud-copy-saving");
  ASSERT_EQ(folder.Run("--frames 1"), 0) << e2e::ReadFile(folder.path / "out.log");
  std::optional<game::SaveData> player = e2e::SaveIn(folder.path);
  ASSERT_TRUE(player.has_value() && player->userId.has_value());
  player->timeTotal = 500;
  e2e::WriteSave(folder.path, *player);
  ASSERT_EQ(folder.Run("--frames 30"), 0) << e2e::ReadFile(folder.path / "out.log");
  ASSERT_EQ(CloudCopies(folder.path), 1u);

  std::ofstream(folder.path / "r5.dat", std::ios::binary | std::ios::trunc) << "damaged";
  fs::remove(folder.path / "r5.dat.last-good");
  ASSERT_EQ(folder.Run("--frames 30"), 0) << e2e::ReadFile(folder.path / "out.log");
  const std::optional<game::SaveData> after = e2e::SaveIn(folder.path);
  ASSERT_TRUE(after.has_value()) << "the run saved nothing";
  EXPECT_EQ(after->userId, player->userId);
  EXPECT_GE(after->timeTotal, 500);
}

}  // namespace
