#pragma once
// The game loop's small counting rules.
#include <cstdint>
#include <map>
#include <string>

namespace game {

// One second off a running countdown; a countdown at 0 (or below) is left alone.
void TickCountdown(int32_t& secondsLeft);

// One second off every purchase cooldown: entries of 1 or more go down by one, entries at 0 or
// below are dropped. So an entry of c reads 0 after c ticks and is gone after the next.
void TickCooldowns(std::map<std::string, int32_t>& cooldowns);

// Whether a successful forge that reached `forgingLevel` brings the rate prompt: first at `after`,
// then every `repeat` forges (with a repeat of 0 only at `after`).
bool RatePromptDue(int32_t forgingLevel, int32_t after, int32_t repeat);

}  // namespace game
