#pragma once
// The enemy panel of the main screen: the shown enemy's level, name, hit points and shield, the
// coins a kill pays and how many enemies of its kind the player has destroyed. The enemy fills it
// one frame after it appears; the reward figure follows trading upgrades, equipped items and the
// bought coin multiplier. Hidden while the tutorial runs.
#include "core/event_listeners.hpp"
#include "data/content_records.hpp"
#include "data/save/upgrade_type.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIEnemyInfo : public engine::Component {
 public:
  // The bought coin multiplier's factor on the shown reward.
  static constexpr double kCoinMultiplier = 2;

  // Set in the scene.
  engine::Ref<engine::Label> textName, textLevel, textHP, textShield, textDestroyed, textReward;

  // Called on the panel whether or not it is active: it activates it unless the tutorial runs.
  void Setup(const EnemyData& enemyData, int level);
  void UpdateReward();
  void UpdateEnemyKilled();

 protected:
  void OnEnabled() override;

 private:
  void OnUpgrade(UpgradeType type);
  void OnEnemyKilled() { UpdateEnemyKilled(); }

  EnemyData enemyData_;
  int _level = 0;
  EventListeners listeners_{*this};
};

}  // namespace game
