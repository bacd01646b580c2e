/*
 * Answers questions about a games service id by scanning the installed content's tables anew on
 * each call; no result is kept between calls. FindBoard and FindGoal match the id against the
 * tables' androidId and yield the entry with its rank, from which the public functions derive a
 * name, a sort position or a progress figure. Both lookups hand out pointers into the content,
 * which the callers here use up before they return. NameOf and ProgressFor sort an achievement's
 * kind in the same order: upgrade kinds by table, body parts by enum offset, the rest by switch.
 * Progress also needs a save in use, and is empty without one.
 */
#include "ui/hud/games_service_names.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "data/content_records.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"

namespace game {

namespace {

template <class... Args>
std::string Tr(std::string_view key, Args&&... args) {
  return InstalledContent::Translations().t(key, std::forward<Args>(args)...);
}

// The boards the game reports to, by the game's own key.
constexpr std::array<std::string_view, 4> kNamedBoards{"total_trees", "total_cauldrums", "total_forges",
                                                       "total_upgrades"};

// The upgrade an upgrade-level achievement follows, and the upgrade screen's name of it.
struct UpgradeAchievement {
  AchievementType achievement;
  UpgradeType upgrade;
  const char* nameKey;
};
// Searched by achievement kind, so the order of the rows is free. The pairs do not all share a
// name: Autoswing follows the Fitness upgrade.
constexpr UpgradeAchievement kUpgradeAchievements[] = {
    {AchievementType::MinDamage, UpgradeType::MinDamage, "upgrades.min_damage.text"},
    {AchievementType::MaxDamage, UpgradeType::MaxDamage, "upgrades.max_damage.text"},
    {AchievementType::Blacksmith, UpgradeType::Blacksmith, "upgrades.blacksmith.text"},
    {AchievementType::Luck, UpgradeType::Luck, "upgrades.luck.text"},
    {AchievementType::Trading, UpgradeType::Trading, "upgrades.trading.text"},
    {AchievementType::Autoswing, UpgradeType::Fitness, "upgrades.fitness.text"},
};
// Null means the kind follows no single upgrade; NameOf and ProgressFor then go on to the body
// parts.
const UpgradeAchievement* UpgradeFollowed(AchievementType type) {
  for (const UpgradeAchievement& entry : kUpgradeAchievements)
    if (entry.achievement == type) return &entry;
  return nullptr;
}

// The wardrobe's name of each body part, in the order of the owned-all-items achievements.
constexpr std::array<const char*, 6> kBodyPartKeys{"items.title.head",     "items.title.earring",
                                                   "items.title.torso",    "items.title.lefthand",
                                                   "items.title.righthand", "items.title.legs"};

std::optional<std::string> NameOf(const Achievements& achievement, int goal) {
  const AchievementType type = achievement.achievementType;
  if (const UpgradeAchievement* upgrade = UpgradeFollowed(type))
    return Tr("games_service.achievement.upgrade", Tr(upgrade->nameKey), goal);
  // The offset works because the owned-all-items kinds follow one another in the enum from
  // UnlockedAllHeadItems, in the order of kBodyPartKeys. The third of them gives 2, thus
  // "items.title.torso"; kinds before the first give a negative number, hence the lower bound
  // below.
  const int bodyPart = int(type) - int(AchievementType::UnlockedAllHeadItems);
  if (bodyPart >= 0 && bodyPart < int(kBodyPartKeys.size()))
    return Tr("games_service.achievement.all_items", Tr(kBodyPartKeys[size_t(bodyPart)]));
  switch (type) {
    case AchievementType::Void:  // kills of one enemy
      // The goal is passed before the enemy's name, and the translated text refers to its
      // arguments. Enemy 0 with goal 50 passes 50 and the text of "enemy_0".
      return Tr("games_service.achievement.enemy", goal, Tr("enemy_" + std::to_string(achievement.enemyId)));
    case AchievementType::SoftReset: return Tr("games_service.achievement.soft_reset", goal);
    case AchievementType::BookWorm: return Tr("games_service.achievement.community");
    case AchievementType::TotalUpgrades: return Tr("games_service.achievement.total_upgrades", goal);
    default: return std::nullopt;
  }
}

// A board's or an achievement goal's place in the content's tables (goals counted across entries).
struct FoundBoard {
  const Leaderboard* board;
  size_t rank;
};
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
// The rank runs on across achievements: if the first entry has 3 goals, the second entry's first
// goal has rank 3. Entries without a goal list take up no rank.
std::optional<FoundGoal> FindGoal(std::string_view achievementId) {
  const GameData* data = InstalledContent::Data();
  if (!data || !data->achievements) return std::nullopt;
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

// How far the save has come toward a goal of this entry; nothing for a kind it does not count. A
// body part's goal is every item of it, counted as the content lists them.
std::optional<GoalProgress> ProgressFor(const Achievements& achievement, int goal, const SaveData& save) {
  if (const UpgradeAchievement* upgrade = UpgradeFollowed(achievement.achievementType)) {
    const UpgradeSaveData* record = UpgradeHelper::GetUpgradeForType(save, upgrade->upgrade);
    // Saved levels count from 0, so a record at level 4 stands for 5, while an upgrade without a
    // record stands for 0. The widening comes before the addition, so that the sum cannot overflow
    // an int.
    return GoalProgress{record ? int64_t(record->level) + 1 : 0, goal};
  }
  const int bodyPart = int(achievement.achievementType) - int(AchievementType::UnlockedAllHeadItems);
  if (bodyPart >= 0 && bodyPart < int(kBodyPartKeys.size())) {
    const GameData* data = InstalledContent::Data();
    // Item categories must be numbered as kBodyPartKeys is ordered, from 0 for the head. The same
    // test runs over the content's items and the acquired ones in the save, so both counts mean
    // the same thing.
    const auto inPart = [bodyPart](const auto& item) { return int(item.category) == bodyPart; };
    if (!data || !data->customizeItems) return std::nullopt;
    const auto items = std::count_if(data->customizeItems->begin(), data->customizeItems->end(), inPart);
    // A body part the content has no items for yields nothing instead of a goal of 0.
    if (items == 0) return std::nullopt;
    const auto owned = std::count_if(save.acquiredCustomizeItems.begin(), save.acquiredCustomizeItems.end(), inPart);
    // The goal from the achievement table is left aside here: 5 owned of 12 listed gives 5 of 12.
    return GoalProgress{int64_t(owned), int(items)};
  }
  const std::optional<PersistentData>& lifetime = save.persistentData;
  switch (achievement.achievementType) {
    case AchievementType::Void: {  // kills of one enemy
      if (lifetime && lifetime->enemies)
        for (const EnemyDefeatedSaveData& kills : *lifetime->enemies)
          if (kills.level == achievement.enemyId) return GoalProgress{kills.amount, goal};
      return GoalProgress{0, goal};
    }
    case AchievementType::SoftReset: return GoalProgress{lifetime ? lifetime->softResets : 0, goal};
    case AchievementType::TotalUpgrades: {
      int64_t total = 0;
      // The same step from saved level to count as for a single upgrade: records at levels 0 and 4
      // add up to 1 + 5 = 6.
      for (const UpgradeSaveData& record : save.upgradeSaveData) total += int64_t(record.level) + 1;
      return GoalProgress{total, goal};
    }
    // A kind can have a name and still no progress, as BookWorm does; callers must handle the two
    // results separately.
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<std::string> ListedAchievementIds() {
  std::vector<std::string> ids;
  const GameData* data = InstalledContent::Data();
  if (!data || !data->achievements) return ids;
  // Walks the goals as FindGoal does, but leaves out those without a service id, which still take
  // up a rank there.
  for (const Achievements& achievement : *data->achievements)
    if (achievement.goals)
      for (const AchievementsGoals& goal : *achievement.goals)
        if (!goal.androidId.empty()) ids.push_back(goal.androidId);
  return ids;
}

std::vector<std::string> NamedLeaderboardIds() {
  std::vector<std::string> ids;
  const GameData* data = InstalledContent::Data();
  if (!data || !data->leaderboard) return ids;
  // LeaderboardName doubles as the filter: a board whose own key is not in kNamedBoards has no
  // name and is left out.
  for (const Leaderboard& board : *data->leaderboard)
    if (!board.androidId.empty() && LeaderboardName(board.androidId)) ids.push_back(board.androidId);
  return ids;
}

// The count is not capped, so done can exceed goal; whoever draws it has to clamp.
std::optional<GoalProgress> AchievementProgress(std::string_view achievementId) {
  const std::optional<FoundGoal> found = FindGoal(achievementId);
  const SaveData* save = DataManager::SaveInUse();
  if (!found || !save) return std::nullopt;
  return ProgressFor(*found->achievement, found->goal, *save);
}

std::optional<std::string> LeaderboardName(std::string_view boardId) {
  const std::optional<FoundBoard> found = FindBoard(boardId);
  if (!found) return std::nullopt;
  // The board was found by its service id, but is recognised by its own key, which also completes
  // the translation key: "total_trees" reads "games_service.board.total_trees".
  for (std::string_view named : kNamedBoards)
    if (found->board->id == named) return Tr("games_service.board." + found->board->id);
  return std::nullopt;
}

std::optional<std::string> AchievementName(std::string_view achievementId) {
  const std::optional<FoundGoal> found = FindGoal(achievementId);
  return found ? NameOf(*found->achievement, found->goal) : std::nullopt;
}

// The rank is for comparing positions. kUnlisted is the largest size_t, so in an ascending sort
// unlisted ids come last.
size_t LeaderboardRank(std::string_view boardId) {
  const std::optional<FoundBoard> found = FindBoard(boardId);
  return found ? found->rank : kUnlisted;
}

// Ranks can differ from positions in ListedAchievementIds, since goals without a service id are
// counted here too.
size_t AchievementRank(std::string_view achievementId) {
  const std::optional<FoundGoal> found = FindGoal(achievementId);
  return found ? found->rank : kUnlisted;
}

}  // namespace game
