#pragma once
// One enemy on the game screen: its level, health and reward, the hits it takes (the damage rule)
// and, when it falls, the kill sequence that pays the coins, counts the kill and schedules the next
// enemy. The enemy manager makes enemies from templates and shows one at a time.
#include <optional>

#include "core/event_listeners.hpp"
#include "data/content_records.hpp"
#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "gameplay/enemy/enemy_kinds.hpp"

namespace game {

class EnemyController : public engine::Component {
 public:
  // Set on the template in the scene.
  engine::Ref<engine::Animator> animator;
  EnemyTypeForChop enemyTypeForChop = EnemyTypeForChop::Base;
  EnemyTypeForFall enemyTypeForFall = EnemyTypeForFall::Tree;
  std::optional<engine::Prefab> destroyParticle;

  // Hits taken since Show, useless ones included.
  int chopsNeededToBeatEnemy = 0;

  bool IsActive() const { return gameObject().activeSelf(); }
  bool IsAlive() const { return _alive && _health > 0; }
  const game::EnemyData& EnemyData() const { return enemyData; }
  int Level() const { return _level; }
  double CurrentHealth() const { return _health; }
  double MaxHealth() const { return _maxHealth; }

  // Read from the content's stats of the enemy's level at each call.
  double Health() const;
  double Reward() const;
  int DestroyToUnlockNext() const;
  // The level's shield less the worn items' shield-ignore percent.
  double Shield() const;

  // Takes its level and content record; a level outside the content plays level 0.
  void SetupEnemy(int level, bool hide);
  void Show();
  void Hide();
  // One hit of the hero, a shadow or the chainsaw (which always kills a living enemy).
  void MakeDamage(bool chainsaw);

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  static constexpr int _badAxeChopLimit = 30;

  void KillSequence(int chops, bool chainsaw);
  void CheckQuest(double reward);
  void UpdateEnemyInfo();
  engine::Routine SetupEnemyPanelNextFrame();

  double _health = 0;
  double _maxHealth = 0;
  double _reward = 0;
  bool _alive = false;
  int _level = 0;
  game::EnemyData enemyData;
  EventListeners listeners_{*this};
};

}  // namespace game
