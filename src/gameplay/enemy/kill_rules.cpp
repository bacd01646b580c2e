#include "gameplay/enemy/kill_rules.hpp"

#include <cmath>
#include <limits>

namespace game {

bool AddKill(int32_t& counter) {
  if (counter == std::numeric_limits<int32_t>::max()) {
    counter = std::numeric_limits<int32_t>::min();
    return false;
  }
  ++counter;
  return counter > 0;
}

int64_t ContentRemainder(int64_t dividend, int64_t divisor) {
  if (divisor == 0) return dividend;
  // -1 divides everything; asking the machine would overflow for the lowest dividend.
  if (divisor == -1) return 0;
  return dividend % divisor;
}

double WithTradingBonus(double reward, double tradingValue, double softResetTradingValue) {
  // The order of the operations is part of the rule: 10 % on 55 gives 60.50000000000001 here, 61.
  // nearbyint rounds ties to even in the default rounding mode; std::round would not.
  return std::nearbyint(((tradingValue + softResetTradingValue) / 100 + 1) * reward);
}

}  // namespace game
