#include "gameplay/loop/loop_rules.hpp"

#include "gameplay/enemy/kill_rules.hpp"

namespace game {

void TickCountdown(int32_t& secondsLeft) {
  if (secondsLeft >= 1) --secondsLeft;
}

void TickCooldowns(std::map<std::string, int32_t>& cooldowns) {
  for (auto it = cooldowns.begin(); it != cooldowns.end();) {
    if (it->second >= 1) {
      --it->second;
      ++it;
    } else {
      it = cooldowns.erase(it);
    }
  }
}

bool RatePromptDue(int32_t forgingLevel, int32_t after, int32_t repeat) {
  if (forgingLevel == after) return true;
  if (forgingLevel < after) return false;
  // In 64 bits: the difference of two 32-bit numbers from the save and the content may not fit 32.
  return ContentRemainder(int64_t(forgingLevel) - after, repeat) == 0;
}

}  // namespace game
