/*
 * Keeps a pool of enemies for the level being played and shows one of them at a time. DATA_LOADED
 * rebuilds the pool through SetupEnemy(true); after a kill, DelaySetupEnemy leads to
 * SetupEnemy(false), which only brings up a hidden enemy of the pool. A kill also comes back
 * through CheckUnlockNewEnemy, which counts it per level and over the save's lifetime, reports
 * achievements and may unlock the next level. Both tallies live in the save, and the pools hold
 * references that can go empty when their objects are destroyed.
 */
#include "gameplay/enemy/enemy_manager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "core/event_broker.hpp"
#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/log.hpp"
#include "gameplay/achievements/achievement_reporter.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/enemy/enemy_content.hpp"
#include "gameplay/enemy/kill_rules.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "platform/games/games_service.hpp"
#include "platform/service_slot.hpp"
#include "services/analytics_manager.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace game {
namespace {

// Serves two lists: in the save's own list the level field holds a level, in the lifetime list it
// holds an enemy id. The pointer is good only until the list grows.
EnemyDefeatedSaveData* FindCounter(std::vector<EnemyDefeatedSaveData>& counters, int level) {
  auto it = std::find_if(counters.begin(), counters.end(), [level](const auto& e) { return e.level == level; });
  return it == counters.end() ? nullptr : &*it;
}

}  // namespace

void EnemyManager::OnCreated() {
  SetupSingleton(this, Instance, false);
  // Only the manager that holds Instance fills the pool of hit numbers.
  if (Instance.get() != this) return;
  _hitpointIndicators.clear();
  for (int i = 0; i < kPooledHitpointIndicators; ++i) AddHitpointIndicator();
}

void EnemyManager::OnEnabled() {
  listeners_.Listen<&EnemyManager::OnDataLoaded>(EventManagerEnum::DATA_LOADED, this);
  listeners_.Listen<&EnemyManager::OnChainsawActivated>(EventManagerEnum::CHAINSAW_ACTIVATED, this);
  listeners_.Listen<&EnemyManager::OnChainsawDeactivated>(EventManagerEnum::CHAINSAW_DEACTIVATED, this);
}

void EnemyManager::OnDataLoaded() { SetupEnemy(true); }

void EnemyManager::OnChainsawActivated() {
  if (enemyHPController) enemyHPController->Hide();
}

void EnemyManager::OnChainsawDeactivated() {
  if (enemyHPController) enemyHPController->Show();
}

// With true it rebuilds everything for the save's current level; with false it brings the next
// enemy of the same level.
void EnemyManager::SetupEnemy(bool removeEnemies) {
  SaveData* save = DataManager::SaveInUse();
  if (!save) {
    engine::Debug::LogError("the enemies need the data manager's save");
    return;
  }
  if (removeEnemies) {
    // A kill may have left a delayed SetupEnemy(false) waiting; it belongs to the enemies about to
    // be destroyed.
    if (nextEnemyRoutine) StopRoutine(nextEnemyRoutine);
    nextEnemyRoutine = {};
    EventBroker::ExecuteEvent(EventManagerEnum::ENEMY_CHANGE);
    if (engine::GameObject* container = _enemyContainer.get()) {
      // Destroying takes a child out of the list at once.
      while (container->childCount() > 0) engine::Engine::current().Destroy(container->child(container->childCount() - 1));
    }
    // A saved level past a shorter downloaded enemy list plays, and is kept as, the first level.
    if (!EnemyContent::IsPlayableLevel(save->curLevel)) {
      engine::Debug::LogWarning("current level " + std::to_string(save->curLevel) +
                                " is not in the content's enemies; back to level 0");
      save->curLevel = 0;
    }
    // The current level has to be settled by now, because AddEnemy reads it from the save.
    _enemies.clear();
    for (int i = 0; i < kPooledEnemies; ++i) AddEnemy();
  } else if (EnemyController* active = _activeEnemy.get(); active && active->IsAlive()) {
    // A delayed call that finds the active enemy still alive leaves it on screen.
    return;
  }

  _activeEnemy = GetEnemy();
  if (!_activeEnemy) {
    engine::Debug::LogError("no enemy could be made for level " + std::to_string(save->curLevel));
    return;
  }
  _activeEnemy->Show();

  if (!removeEnemies) return;
  // Passing false adds no kill. It lets a level with earlier kills announce its progress, or
  // unlock the next level at once if those kills already suffice.
  CheckUnlockNewEnemy(save->curLevel, _activeEnemy->DestroyToUnlockNext(), false);
  const EnemyData* enemy = EnemyContent::EnemyAt(save->curLevel);
  if (!enemy) return;
  if (GameManager* loop = GameManager::Instance.get()) loop->SwitchEnvironment(enemy->map);
  PostAmbience(*enemy);
}

void EnemyManager::PostAmbience(const EnemyData& enemy) {
  const EnemyInfo* info = InfoFor(enemy.id);
  if (!info) return;
  // Posting the stop events too means that entering any other level ends a running ambience.
  using S = SoundManager;
  S::Post(info->enemyType == EnemyType::Ghost ? &S::Ambience_ghost : &S::Ambience_ghost_stop, gameObject());
  S::Post(info->enemyType == EnemyType::Tower ? &S::Ambience_cell_tower : &S::Ambience_cell_tower_stop, gameObject());
}

// The enemy id is itself the index into _enemyInfo, whereas a level indexes the content's list;
// the two must not be mixed up.
const EnemyInfo* EnemyManager::InfoFor(int enemyId) const {
  if (enemyId >= 0 && size_t(enemyId) < _enemyInfo.size()) return &_enemyInfo[size_t(enemyId)];
  engine::Debug::LogWarning("the scene has no enemy template for enemy id " + std::to_string(enemyId));
  return nullptr;
}

EnemyController* EnemyManager::AddEnemy() {
  SaveData* save = DataManager::SaveInUse();
  const int curLevel = save ? save->curLevel : 0;
  const EnemyData* enemy = EnemyContent::EnemyAt(curLevel);
  if (!enemy) enemy = EnemyContent::EnemyAt(0);
  if (!enemy) {
    engine::Debug::LogWarning("the content has no enemies");
    return nullptr;
  }
  const EnemyInfo* info = InfoFor(enemy->id);
  if (!info) return nullptr;
  engine::GameObject* copy = engine::Engine::current().Instantiate(info->enemyController, _enemyContainer.get());
  EnemyController* controller = copy->GetComponentInChildren<EnemyController>(true);
  if (!controller) {
    engine::Debug::LogWarning("the template of enemy id " + std::to_string(enemy->id) + " has no enemy controller");
    engine::Engine::current().Destroy(copy);
    return nullptr;
  }
  // Set up hidden, because GetEnemy takes an inactive enemy to be free.
  controller->SetupEnemy(curLevel, true);
  _enemies.emplace_back(controller);
  return controller;
}

// Reuses the first enemy that is inactive and not about to be destroyed. A fallen enemy whose
// object is still active is passed over, so when all are busy the pool grows by one. Null comes
// back only when AddEnemy fails.
EnemyController* EnemyManager::GetEnemy() {
  for (const auto& enemy : _enemies)
    if (EnemyController* e = enemy.get(); e && !e->gameObject().markedForDestruction() && !e->IsActive()) return e;
  return AddEnemy();
}

// The handle is kept so that a rebuild can stop the wait.
void EnemyManager::DelaySetupEnemy(float time) { nextEnemyRoutine = StartRoutine(NextEnemyAfter(time)); }

engine::Routine EnemyManager::NextEnemyAfter(float seconds) {
  auto wait = engine::WaitForSeconds(seconds);
  co_await wait;
  SetupEnemy(false);
}

void EnemyManager::SpawnDestroyParticle(const engine::Prefab& destroyParticle) {
  engine::GameObject* copy = engine::Engine::current().Instantiate(destroyParticle, _enemyContainer.get());
  // The particle is a child of the enemy container, so a rebuild may destroy it before its time is
  // up. The routine therefore holds a reference, which it tests after the wait, rather than a bare
  // pointer.
  StartRoutine(DestroyAfter(engine::Ref<engine::GameObject>(copy), kDestroyParticleSeconds));
}

engine::Routine EnemyManager::DestroyAfter(engine::Ref<engine::GameObject> object, double seconds) {
  auto wait = engine::WaitForSeconds(seconds);
  co_await wait;
  if (engine::GameObject* o = object.get()) engine::Engine::current().Destroy(o);
}

void EnemyManager::AddHitpointIndicator() {
  engine::GameObject* copy = engine::Engine::current().Instantiate(hitpointIndicatorTemplate);
  UIHitpointIndicator* indicator = copy->GetComponentInChildren<UIHitpointIndicator>(true);
  if (!indicator) {
    engine::Debug::LogWarning("the hit-point indicator template has no indicator");
    engine::Engine::current().Destroy(copy);
    return;
  }
  // Hidden at once, since GetHitPointIndicator takes an inactive indicator to be free.
  indicator->Hide();
  _hitpointIndicators.emplace_back(indicator);
}

UIHitpointIndicator* EnemyManager::GetHitPointIndicator() {
  UIHitpointIndicator* free = nullptr;
  for (const auto& indicator : _hitpointIndicators)
    if (UIHitpointIndicator* i = indicator.get(); i && !i->IsActive()) {
      free = i;
      break;
    }
  if (!free) {
    const size_t before = _hitpointIndicators.size();
    AddHitpointIndicator();
    // AddHitpointIndicator shows failure only by leaving the list as it was, so the sizes are
    // compared; back() could otherwise be an indicator already in use, or the list could be empty.
    if (_hitpointIndicators.size() > before) free = _hitpointIndicators.back().get();
  }
  // Counts only indicators really handed out; MakeDamage uses the number to place the next one.
  if (free) ++hitpointIndicatorsLent_;
  return free;
}

// Counts a kill of the level when addKill is true, then decides whether the next level opens. For
// the highest unlocked level 3 with 10 kills needed, the 9th kill sends ENEMY_TO_UNLOCK with 10
// and 9, and the 10th sets the save's level to 4. During the tutorial nothing is counted or
// unlocked.
void EnemyManager::CheckUnlockNewEnemy(int level, int _destroyToUnlockNext, bool addKill) {
  if (TutorialManager::InTutorialMode()) return;
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;

  EnemyDefeatedSaveData* counter = FindCounter(save->enemiesDefeatedData, level);
  if (counter) {
    if (addKill) {
      if (!AddKill(counter->amount)) return;  // the 32-bit counter is full
      CountLifetimeKill();
    } else if (counter->amount <= 0) {
      // Without kills there is no progress to announce.
      return;
    }
  } else {
    // The first visit to a level makes its entry, with 0 kills when it is only being entered and 1
    // when a kill brought the call.
    save->enemiesDefeatedData.push_back(EnemyDefeatedSaveData{level, addKill ? 1 : 0});
    if (!addKill) return;
    CountLifetimeKill();
  }
  // The lifetime step calls out (achievements, leaderboard), which may grow the list: find the
  // level's entry again rather than keep a pointer into it.
  counter = FindCounter(save->enemiesDefeatedData, level);
  if (!counter) return;
  const int c = counter->amount;

  if (level < save->level) return;  // an older level
  // Without enemies this is -1, so the test below stops for any level from 0 up.
  const int64_t last = int64_t(EnemyContent::EnemyCount()) - 1;
  if (level >= last) return;  // the last enemy unlocks nothing
  if (c < _destroyToUnlockNext) {
    EventBroker::ExecuteEvent<int, int>(EventManagerEnum::ENEMY_TO_UNLOCK, _destroyToUnlockNext, c);
    return;
  }
  const EnemyData* next = EnemyContent::EnemyAt(level + 1);
  // While the next enemy is disabled the saved level stays put. The count remains at or above the
  // need, so each later call gets here again and unlocks once the content enables it.
  if (next && next->enabled) {
    // Raised before the event goes out, so listeners already read the new level from the save.
    save->level = level + 1;
    EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, false);
  }
}

void EnemyManager::CountLifetimeKill() {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  if (!save->persistentData) save->persistentData.emplace();
  PersistentData& lifetime = *save->persistentData;
  // Stops at the largest value, because signed overflow is undefined.
  if (lifetime.trees < std::numeric_limits<int64_t>::max()) lifetime.trees += 1;
  if (!lifetime.enemies) lifetime.enemies.emplace();
  // The lifetime count per enemy follows the enemy on screen.
  const int id = _activeEnemy ? _activeEnemy->EnemyData().id : 0;
  if (EnemyDefeatedSaveData* entry = FindCounter(*lifetime.enemies, id)) {
    if (entry->amount < std::numeric_limits<int32_t>::max()) entry->amount += 1;
  } else {
    lifetime.enemies->push_back(EnemyDefeatedSaveData{id, 1});
  }
  // Comes after the counting, because CheckAchievements reads the lifetime entry back from the
  // save.
  CheckAchievements();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
    analytics->SendLeaderboard("total_trees", lifetime.trees);
}

void EnemyManager::CheckAchievements() {
  const DataManager* manager = DataManager::Instance.get();
  SaveData* save = DataManager::SaveInUse();
  const GameData* content = InstalledContent::Data();
  if (!manager || !manager->SocialActivated() || !save || !content || !content->achievements) return;
  const int id = _activeEnemy ? _activeEnemy->EnemyData().id : 0;
  if (!save->persistentData || !save->persistentData->enemies) return;
  const EnemyDefeatedSaveData* kills = FindCounter(*save->persistentData->enemies, id);
  if (!kills) return;
  const int n = kills->amount;

  const Achievements* entry = FindAchievementEntryForEnemy(id);
  if (!entry) return;
  // With a goal of 50, 49 kills make 98 per cent and do not reach it, while 50 make 100 and do.
  // The comparison is negated, so a quotient that is not a number counts as reached, as does the
  // infinity from a goal of 0.
  ReportAchievementGoals(*entry, [n](const AchievementsGoals& goal) { return !(float(n) / float(goal.goal) * 100.f < 100.f); });
}

double EnemyManager::AddTradingBonus(double reward) const {
  const SaveData* save = DataManager::SaveInUse();
  const UpgradeSaveData* trading = save ? UpgradeHelper::GetUpgradeForType(*save, UpgradeType::Trading) : nullptr;
  return WithTradingBonus(reward, trading ? trading->value : 0, save ? save->softResetTradingValue : 0);
}

double EnemyManager::KillReward(double reward) const {
  const int p = CustomizeManager::CurrentBonus(BonusType::CoinReward);
  // A bonus of 15 on a reward of 200 adds 30, and the trading bonus is then worked out on 230.
  // Dividing by 100.0 matters: in whole numbers 15 / 100 would be 0.
  const double extra = p >= 1 ? p / 100.0 * reward : 0;
  return AddTradingBonus(reward + extra);
}

}  // namespace game
