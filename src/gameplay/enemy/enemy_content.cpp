#include "gameplay/enemy/enemy_content.hpp"

#include "data/data_manager.hpp"

namespace game {
namespace {

template <class T>
const T* At(const NullableList<T>& list, int index) {
  if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
  return &(*list)[size_t(index)];
}

}  // namespace

const GameData* EnemyContent::Data() {
  DataManager* manager = DataManager::Instance.get();
  return manager ? manager->content() : nullptr;
}

SaveData* EnemyContent::Save() {
  DataManager* manager = DataManager::Instance.get();
  return manager ? &manager->data : nullptr;
}

int EnemyContent::EnemyCount() {
  const GameData* data = Data();
  return data && data->enemies ? int(data->enemies->size()) : 0;
}

const EnemyData* EnemyContent::EnemyAt(int level) {
  const GameData* data = Data();
  return data ? At(data->enemies, level) : nullptr;
}

const EnemyStatsData* EnemyContent::StatsAt(int level) {
  const GameData* data = Data();
  return data ? At(data->enemiesStats, level) : nullptr;
}

bool EnemyContent::IsPlayableLevel(int level) { return EnemyAt(level) && StatsAt(level); }

}  // namespace game
