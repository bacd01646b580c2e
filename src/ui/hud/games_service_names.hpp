#pragma once
// What the games service's screens call each board and achievement: the service knows them only by
// their ids, so an id is looked up in the content's leaderboard and achievement tables and named in
// the player's language (a board by the count it keeps, an achievement by its kind and its goal).
// Nothing is found for an id the content does not list, or whose kind this game does not name.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// "lb_total_trees" -> "Enemies chopped".
std::optional<std::string> LeaderboardName(std::string_view boardId);
// "ach_enemy0_50" -> "Sapling: chop 50".
std::optional<std::string> AchievementName(std::string_view achievementId);

}  // namespace game
