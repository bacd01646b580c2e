#pragma once
// The game scene's manager of the enemies: builds the enemies of the current level from templates
// and keeps them in a small pool, shows one at a time as the target of every swing, shows the next
// one shortly after a kill, counts kills and unlocks the next level, applies the trading bonus, and
// lends out the floating damage numbers.
#include <vector>

#include "core/event_listeners.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "gameplay/enemy/enemy_controller.hpp"
#include "gameplay/enemy/enemy_hp_controller.hpp"
#include "gameplay/enemy/enemy_info.hpp"
#include "gameplay/enemy/ui_hitpoint_indicator.hpp"
#include "ui/hud/ui_enemy_info.hpp"

namespace game {

class EnemyManager : public engine::Component {
 public:
  static inline engine::Ref<EnemyManager> Instance;

  static constexpr int kPooledEnemies = 3;
  static constexpr int kPooledHitpointIndicators = 10;
  static constexpr float kNextEnemyDelay = 0.3f;
  static constexpr double kDestroyParticleSeconds = 3;

  // Set in the scene. `_enemyInfo` is indexed by the content's enemy id, not by level.
  std::vector<EnemyInfo> _enemyInfo;
  engine::Ref<engine::GameObject> _enemyContainer;
  engine::Ref<EnemyHPController> enemyHPController;
  engine::Prefab hitpointIndicatorTemplate;
  engine::Ref<UIEnemyInfo> enemyInfo;  // the enemy panel, filled by each enemy shown

  // Set by the kill sequence once it has offered the soft reset in this scene.
  bool shownSoftResetPopup = false;

  EnemyController* ActiveEnemy() const { return _activeEnemy.get(); }
  const std::vector<engine::Ref<EnemyController>>& Enemies() const { return _enemies; }
  const std::vector<engine::Ref<UIHitpointIndicator>>& HitpointIndicators() const { return _hitpointIndicators; }

  // True: rebuilds the pool for the save's current level and shows an enemy. False: shows the
  // next enemy unless the active one still lives.
  void SetupEnemy(bool removeEnemies);
  void DelaySetupEnemy(float time);
  EnemyController* AddEnemy();
  EnemyController* GetEnemy();
  void SpawnDestroyParticle(const engine::Prefab& destroyParticle);
  UIHitpointIndicator* GetHitPointIndicator();
  // How many numbers it has lent out in this scene (wrapping round): the next one's place in the
  // stagger.
  unsigned HitPointIndicatorsLent() const { return hitpointIndicatorsLent_; }
  // Counts a kill when asked and checks whether the next level unlocks.
  void CheckUnlockNewEnemy(int level, int _destroyToUnlockNext, bool addKill);
  double AddTradingBonus(double reward) const;
  // What a kill of base reward `reward` pays before any multiplier: raised by the worn coin bonus,
  // then by the trading bonus. The enemy panel shows the same figure.
  double KillReward(double reward) const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void OnDataLoaded();
  void OnChainsawActivated();
  void OnChainsawDeactivated();
  void AddHitpointIndicator();
  void CountLifetimeKill();
  void CheckAchievements();
  const EnemyInfo* InfoFor(int enemyId) const;
  void PostAmbience(const EnemyData& enemy);
  engine::Routine NextEnemyAfter(float seconds);
  engine::Routine DestroyAfter(engine::Ref<engine::GameObject> object, double seconds);

  engine::Ref<EnemyController> _activeEnemy;
  std::vector<engine::Ref<EnemyController>> _enemies;
  std::vector<engine::Ref<UIHitpointIndicator>> _hitpointIndicators;
  unsigned hitpointIndicatorsLent_ = 0;
  engine::RoutineHandle nextEnemyRoutine;
  EventListeners listeners_{*this};
};

}  // namespace game
