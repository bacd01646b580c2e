#pragma once
// Doubles narrowed to int without undefined behaviour: amounts and times come from content, saves
// and arithmetic that can overflow or give NaN, and a cast of such a value is not defined.
#include <cmath>
#include <limits>

namespace game {

// Truncates toward zero; NaN gives 0, values beyond the int range give its nearest end.
inline int CheckedInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(value);
}

}  // namespace game
