#pragma once
// The indicator of a running bought damage multiplier.
#include "ui/hud/ui_multiplier_indicator.hpp"

namespace game {

class UIDamageIndicator : public UIMultiplierIndicator {
 public:
  UIDamageIndicator()
      : UIMultiplierIndicator(&SaveData::damageMultiplierCountdown, &SaveData::maxDamageMultiplierCountdown) {}
};

}  // namespace game
