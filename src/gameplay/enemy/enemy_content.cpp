/*
 * Looks up the installed content afresh at each call and turns a level into a pointer into one of
 * its lists. Absent content, an absent list and an index outside the list all give null, or a
 * count of 0, so callers test one result.
 */
#include "gameplay/enemy/enemy_content.hpp"

#include "data/installed_content.hpp"

namespace game {
namespace {

template <class T>
const T* At(const NullableList<T>& list, int index) {
  if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
  return &(*list)[size_t(index)];
}

}  // namespace

int EnemyContent::EnemyCount() {
  const GameData* data = InstalledContent::Data();
  return data && data->enemies ? int(data->enemies->size()) : 0;
}

const EnemyData* EnemyContent::EnemyAt(int level) {
  const GameData* data = InstalledContent::Data();
  return data ? At(data->enemies, level) : nullptr;
}

const EnemyStatsData* EnemyContent::StatsAt(int level) {
  const GameData* data = InstalledContent::Data();
  return data ? At(data->enemiesStats, level) : nullptr;
}

bool EnemyContent::IsPlayableLevel(int level) { return EnemyAt(level) && StatsAt(level); }

}  // namespace game
