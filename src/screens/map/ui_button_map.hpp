#pragma once
// One level on the map: its number, its enemy's name, shield and picture, the bubble on the level
// being played, and a locked look for a level that cannot be chosen. Choosing a level reached
// travels there (the enemies are rebuilt and the save written) and closes the map.
#include "data/content_records.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/enemy/enemy_info.hpp"

namespace game {

class UIButtonMap : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> bubble;
  engine::Ref<engine::GameObject> lockedCover;  // shown while the level cannot be chosen
  engine::Ref<engine::Label> textLevel, textName, textShield;

  EnemyData enemyData;
  int index = 0;  // the level, from 0
  bool active = false;

  // The enemy manager's record of this enemy's id; null when the scene has none for it.
  const game::EnemyInfo* EnemyInfo() const;

  // Fills the button for level `i` with enemy `e` and places it at `position` (anchored).
  void Setup(int i, const EnemyData& e, engine::Vector2 position);
  void UpdateState();
  void OnClick();
};

}  // namespace game
