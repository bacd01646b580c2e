#pragma once
// What the games service's screens call each board and achievement: the service knows them only by
// their ids, so an id is looked up in the content's leaderboard and achievement tables and named in
// the player's language (a board by the count it keeps, an achievement by its kind and its goal).
// Nothing is found for an id the content does not list, or whose kind this game does not name.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// "lb_total_trees" -> "Enemies chopped".
std::optional<std::string> LeaderboardName(std::string_view boardId);
// "ach_enemy0_50" -> "Sapling: chop 50".
std::optional<std::string> AchievementName(std::string_view achievementId);

// Where the content lists the board or achievement goal, so that the screens keep the content's
// order (each achievement's goals together, as it lists them); kUnlisted for an id it does not list.
inline constexpr size_t kUnlisted = std::numeric_limits<size_t>::max();
size_t LeaderboardRank(std::string_view boardId);
size_t AchievementRank(std::string_view achievementId);

// The service ids of every achievement goal and of every board the game reports to, in the
// content's order: what the screens list, reported or not.
std::vector<std::string> ListedAchievementIds();
std::vector<std::string> NamedLeaderboardIds();

// How far the save has come toward a goal, for the kinds it counts (kills of the goal's enemy, an
// upgrade's level, soft resets, upgrade levels in all, the items of a body part owned of all the
// content has); nothing for the others and unknown ids.
struct GoalProgress {
  int64_t done = 0;
  int goal = 0;
};
std::optional<GoalProgress> AchievementProgress(std::string_view achievementId);

}  // namespace game
