/*
 * Turns the games service's ids into translated names and into sort positions. FindBoard and
 * FindGoal search the installed content by androidId; the name functions then pick a translation
 * key from the entry found, while the rank functions return its place. The content is searched
 * anew on each call, so nothing here needs refreshing when it changes.
 */
#include "ui/hud/games_service_names.hpp"

#include <array>
#include <utility>

#include "data/content_records.hpp"
#include "data/installed_content.hpp"

namespace game {

namespace {

template <class... Args>
std::string Tr(std::string_view key, Args&&... args) {
  return InstalledContent::Translations().t(key, std::forward<Args>(args)...);
}

// The boards the game reports to, by the game's own key.
constexpr std::array<std::string_view, 4> kNamedBoards{"total_trees", "total_cauldrums", "total_forges",
                                                       "total_upgrades"};

// The upgrade screen's name of the category an upgrade-level achievement follows.
const char* UpgradeNameKey(AchievementType type) {
  // A null result tells NameOf that the type is not an upgrade kind, so it goes on to its other
  // cases.
  switch (type) {
    case AchievementType::MinDamage: return "upgrades.min_damage.text";
    case AchievementType::MaxDamage: return "upgrades.max_damage.text";
    case AchievementType::Blacksmith: return "upgrades.blacksmith.text";
    case AchievementType::Luck: return "upgrades.luck.text";
    case AchievementType::Trading: return "upgrades.trading.text";
    case AchievementType::Autoswing: return "upgrades.fitness.text";
    default: return nullptr;
  }
}

// The wardrobe's name of each body part, in the order of the owned-all-items achievements.
constexpr std::array<const char*, 6> kBodyPartKeys{"items.title.head",     "items.title.earring",
                                                   "items.title.torso",    "items.title.lefthand",
                                                   "items.title.righthand", "items.title.legs"};

std::optional<std::string> NameOf(const Achievements& achievement, int goal) {
  const AchievementType type = achievement.achievementType;
  if (const char* upgrade = UpgradeNameKey(type)) return Tr("games_service.achievement.upgrade", Tr(upgrade), goal);
  // The distance from the first all-items type is the index into kBodyPartKeys: 0 gives the head,
  // 2 the torso. This needs the six types to be consecutive in the enum and in the array's order.
  // Types before or after them fall outside the range check.
  const int bodyPart = int(type) - int(AchievementType::UnlockedAllHeadItems);
  if (bodyPart >= 0 && bodyPart < int(kBodyPartKeys.size()))
    return Tr("games_service.achievement.all_items", Tr(kBodyPartKeys[size_t(bodyPart)]));
  switch (type) {
    // The enemy's name is itself a translation: enemyId 0 is looked up as "enemy_0" and passed in
    // after the goal.
    case AchievementType::Void:  // kills of one enemy
      return Tr("games_service.achievement.enemy", goal, Tr("enemy_" + std::to_string(achievement.enemyId)));
    case AchievementType::SoftReset: return Tr("games_service.achievement.soft_reset", goal);
    case AchievementType::BookWorm: return Tr("games_service.achievement.community");
    case AchievementType::TotalUpgrades: return Tr("games_service.achievement.total_upgrades", goal);
    default: return std::nullopt;
  }
}

// A board's or an achievement goal's place in the content's tables (goals counted across entries).
struct FoundBoard {
  // Points into the installed content's table, so it is used at once and not kept.
  const Leaderboard* board;
  size_t rank;
};
// The first entry with the id wins, and its index is the rank.
std::optional<FoundBoard> FindBoard(std::string_view boardId) {
  const GameData* data = InstalledContent::Data();
  if (!data || !data->leaderboard) return std::nullopt;
  for (size_t i = 0; i < data->leaderboard->size(); ++i)
    if ((*data->leaderboard)[i].androidId == boardId) return FoundBoard{&(*data->leaderboard)[i], i};
  return std::nullopt;
}

struct FoundGoal {
  const Achievements* achievement;
  int goal;
  size_t rank;
};
std::optional<FoundGoal> FindGoal(std::string_view achievementId) {
  const GameData* data = InstalledContent::Data();
  if (!data || !data->achievements) return std::nullopt;
  // Counts goals, not achievements: if the first achievement has 3 goals and the second 2, the
  // second one's first goal has rank 3. Achievements without a goal list add nothing.
  size_t rank = 0;
  for (const Achievements& achievement : *data->achievements) {
    if (!achievement.goals) continue;
    for (const AchievementsGoals& goal : *achievement.goals) {
      if (goal.androidId == achievementId) return FoundGoal{&achievement, goal.goal, rank};
      ++rank;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LeaderboardName(std::string_view boardId) {
  const std::optional<FoundBoard> found = FindBoard(boardId);
  if (!found) return std::nullopt;
  // Only the listed keys have a translation to ask for. A board outside them gets no name here,
  // yet LeaderboardRank still finds its place. For "total_trees" the key is
  // "games_service.board.total_trees".
  for (std::string_view named : kNamedBoards)
    if (found->board->id == named) return Tr("games_service.board." + found->board->id);
  return std::nullopt;
}

std::optional<std::string> AchievementName(std::string_view achievementId) {
  const std::optional<FoundGoal> found = FindGoal(achievementId);
  return found ? NameOf(*found->achievement, found->goal) : std::nullopt;
}

size_t LeaderboardRank(std::string_view boardId) {
  const std::optional<FoundBoard> found = FindBoard(boardId);
  // kUnlisted is the largest size_t, so an ascending sort puts unknown ids last.
  return found ? found->rank : kUnlisted;
}

size_t AchievementRank(std::string_view achievementId) {
  const std::optional<FoundGoal> found = FindGoal(achievementId);
  return found ? found->rank : kUnlisted;
}

}  // namespace game
