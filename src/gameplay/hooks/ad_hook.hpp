#pragma once
// The rewarded advertisements as the screens see them. The advertisement manager comes with a later
// piece of work; until it fills these, no advertisement is ever ready and showing one does nothing.
#include <functional>

#include "core/ad_type.hpp"

namespace game {

struct AdHook {
  static inline std::function<bool()> isAvailable;
  // Shows an advertisement; its reward arrives later as AD_Watched with the placement.
  static inline std::function<void(AdType)> showAd;

  static bool IsAvailable() { return isAvailable && isAvailable(); }
  static void ShowAd(AdType type) {
    if (showAd) showAd(type);
  }
};

}  // namespace game
