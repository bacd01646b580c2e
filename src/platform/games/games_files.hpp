#pragma once
// The desktop games service's own files, as text: the achievements (id -> percent), the boards
// (id -> best, last and number of scores) and the play time beside a stored copy of a saved game.
// The readers take any text: what does not fit (no JSON, another shape, a member missing, of the
// wrong type or out of range, an unknown member, an id that is no short text) is left out or
// replaced by a safe value and told in `problems`, one line each, never thrown. What the writers
// give, the readers read back as it was.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/games/games_service.hpp"

namespace platform {

using AchievementPercents = std::map<std::string, double>;
using LeaderboardRecords = std::map<std::string, LeaderboardState>;

// The most entries a file holds; the service keeps no more either.
inline constexpr size_t kMaxGamesFileEntries = 10000;

// An achievement or board id the files can hold: 1 to kMaxIdBytes bytes of UTF-8.
bool IsValidGamesId(const std::string& id);

AchievementPercents ReadAchievementsFile(std::string_view text, std::vector<std::string>& problems);
std::string WriteAchievementsFile(const AchievementPercents& achievements);

LeaderboardRecords ReadLeaderboardsFile(std::string_view text, std::vector<std::string>& problems);
std::string WriteLeaderboardsFile(const LeaderboardRecords& boards);

// The copy's play time in seconds (finite, not negative); nothing when the text holds none, and
// then the copy takes no part in choosing the winner.
std::optional<double> ReadPlayTimeFile(std::string_view text, std::vector<std::string>& problems);
std::string WritePlayTimeFile(double playTimeSeconds);

}  // namespace platform
