#pragma once
// The free boost: a panel without a button that, while it is on screen, multiplies each hit (a
// damage boost) or each kill's coins (a coin boost) by its modifier. It still counts during its
// close animation, until Hide. The scene files it in PopupManager::uiBoost, where the enemy reads it.
#include <optional>

#include "data/content_records.hpp"
#include "gameplay/loop/reward_type.hpp"
#include "ui/hud/ui_teaser_panel.hpp"

namespace game {

class UIBoost : public UITeaserPanel {
 public:
  // Set in the scene.
  engine::Ref<engine::GameObject> stateDamage;
  engine::Ref<engine::GameObject> stateIncome;
  engine::Ref<engine::Label> textDamage;
  engine::Ref<engine::Label> textIncome;

  // The factor of the boost of `kind` running on the scene's panel, else 1.
  static double Modifier(game::RewardType kind);

  // Opens a boost of `rewardType` (Damage2x or Coins2x); nothing without an option.
  void Setup(game::RewardType rewardType, const std::optional<game::MultiplierData>& multiplierData);

  game::RewardType RewardType() const { return _rewardType; }
  const game::MultiplierData& MultiplierData() const { return _multiplierData; }

 private:
  game::RewardType _rewardType = game::RewardType::Damage2x;
  game::MultiplierData _multiplierData;
};

}  // namespace game
