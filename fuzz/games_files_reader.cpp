// Feeds arbitrary text to the readers of the desktop games service's files (achievements, boards,
// a stored copy's play time). Beyond never crashing, what a reader keeps is within the bounds the
// service relies on, and what the writers make of it reads back the same, without a fault told.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/games/games_files.hpp"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool SameBoards(const platform::LeaderboardRecords& a, const platform::LeaderboardRecords& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.boardId != j->second.boardId || i->second.best != j->second.best ||
        i->second.last != j->second.last || i->second.submissions != j->second.submissions)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;

  const auto achievements = platform::ReadAchievementsFile(text, problems);
  Check(achievements.size() <= platform::kMaxGamesFileEntries);
  for (const auto& [id, percent] : achievements) Check(platform::IsValidGamesId(id) && percent >= 0 && percent <= 100);
  std::vector<std::string> again;
  Check(platform::ReadAchievementsFile(platform::WriteAchievementsFile(achievements), again) == achievements);

  const auto boards = platform::ReadLeaderboardsFile(text, problems);
  Check(boards.size() <= platform::kMaxGamesFileEntries);
  for (const auto& [id, board] : boards) Check(platform::IsValidGamesId(id) && board.boardId == id && board.submissions >= 0);
  Check(SameBoards(platform::ReadLeaderboardsFile(platform::WriteLeaderboardsFile(boards), again), boards));

  const auto playTime = platform::ReadPlayTimeFile(text, problems);
  if (playTime) {
    Check(std::isfinite(*playTime) && *playTime >= 0);
    Check(platform::ReadPlayTimeFile(platform::WritePlayTimeFile(*playTime), again) == playTime);
  }
  Check(again.empty());
  return 0;
}
