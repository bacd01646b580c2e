/*
 * Finds achievement entries by a linear search of the installed content and sends their reached
 * goals to the games service. The confirmed ids in the save in use filter what is sent, and the
 * list grows when the service calls back.
 */
#include "gameplay/achievements/achievement_reporter.hpp"

#include <algorithm>

#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "platform/games/games_service.hpp"
#include "platform/service_slot.hpp"

namespace game {
namespace {

constexpr double kAchievementComplete = 100;

template <class Matches>
const Achievements* FindEntry(Matches matches) {
  const GameData* content = InstalledContent::Data();
  if (!content || !content->achievements) return nullptr;
  const auto& entries = *content->achievements;
  auto it = std::find_if(entries.begin(), entries.end(), matches);
  // The pointer leads into the content's own list, so it is good only while that content stays in
  // place.
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace

bool HoldsAchievement(const std::optional<std::vector<std::string>>& ids, const std::string& id) {
  // A list that was never created holds nothing.
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

const Achievements* FindAchievementEntry(AchievementType type) {
  return FindEntry([type](const Achievements& a) { return a.achievementType == type; });
}

const Achievements* FindAchievementEntryForEnemy(int enemyId) {
  return FindEntry([enemyId](const Achievements& a) { return a.enemyId == enemyId; });
}

void ReportAchievementGoals(const Achievements& entry, const std::function<bool(const AchievementsGoals&)>& reached) {
  const SaveData* save = DataManager::SaveInUse();
  platform::GamesService* games = platform::ServiceSlot<platform::GamesService>::get();
  if (!save || !games || !entry.goals) return;
  for (const AchievementsGoals& goal : *entry.goals) {
    if (goal.androidId.empty() || !reached(goal) || HoldsAchievement(save->achievements, goal.androidId)) continue;
    // The callback may run after this loop has ended, so it captures its own copy of the id
    // instead of the reference `goal`.
    const std::string id = goal.androidId;
    games->ReportProgress(id, kAchievementComplete, [id](bool confirmed) {
      SaveData* current = DataManager::SaveInUse();
      if (!confirmed || !current) return;
      auto& ids = current->achievements;
      // The first confirmed id creates the list.
      if (!ids) ids.emplace();
      if (!HoldsAchievement(ids, id)) ids->push_back(id);
    });
  }
}

}  // namespace game
