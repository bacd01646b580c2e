#include "gameplay/achievements/achievement_reporter.hpp"

#include <algorithm>
#include <unordered_map>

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

// Where each id of the save's list stands, so that a check costs the same however long the list
// is. It follows the list it was last asked about: ids added at the end are taken in as they come,
// and another list (a loaded, reset or cloud record: another place, length or first or last id) is
// indexed afresh. Lists are only ever grown at the end or replaced whole, never rewritten in the
// middle. A hit is checked against the list itself, so the index never claims an id the list lacks.
class HeldAchievementIndex {
 public:
  bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    Follow(ids);
    if (Hit(ids, id)) return true;
    if (!positions_.count(id)) return false;
    // Stale: the list was rewritten in place since it was indexed.
    Rebuild(ids);
    return Hit(ids, id);
  }

 private:
  bool Hit(const std::vector<std::string>& ids, const std::string& id) const {
    const auto found = positions_.find(id);
    return found != positions_.end() && found->second < ids.size() && ids[found->second] == id;
  }
  void Follow(const std::vector<std::string>& ids) {
    const bool same = &ids == list_ && ids.data() == data_ && ids.size() >= indexed_ &&
                      (indexed_ == 0 || (ids.front() == first_ && ids[indexed_ - 1] == last_));
    if (!same) {
      Rebuild(ids);
      return;
    }
    IndexFrom(ids, indexed_);
  }
  void Rebuild(const std::vector<std::string>& ids) {
    positions_.clear();
    list_ = &ids;
    data_ = ids.data();
    IndexFrom(ids, 0);
  }
  void IndexFrom(const std::vector<std::string>& ids, size_t start) {
    for (indexed_ = start; indexed_ < ids.size(); ++indexed_) positions_.try_emplace(ids[indexed_], indexed_);
    if (indexed_ > 0) {
      first_ = ids.front();
      last_ = ids[indexed_ - 1];
    }
  }

  const std::vector<std::string>* list_ = nullptr;
  const std::string* data_ = nullptr;
  size_t indexed_ = 0;
  std::string first_, last_;  // the ends of what is indexed, to tell a list replaced in place
  std::unordered_map<std::string, size_t> positions_;
};

}  // namespace

bool HoldsAchievement(const std::optional<std::vector<std::string>>& ids, const std::string& id) {
  static HeldAchievementIndex index;  // main thread only, as every report and answer is
  return ids && index.Holds(*ids, id);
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
