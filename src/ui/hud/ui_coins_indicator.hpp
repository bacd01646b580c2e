#pragma once
// The indicator of a running bought coin multiplier.
#include "ui/hud/ui_multiplier_indicator.hpp"

namespace game {

class UICoinsIndicator : public UIMultiplierIndicator {
 public:
  UICoinsIndicator()
      : UIMultiplierIndicator(&SaveData::coinMultiplierCountdown, &SaveData::maxCoinMultiplierCountdown) {}
};

}  // namespace game
