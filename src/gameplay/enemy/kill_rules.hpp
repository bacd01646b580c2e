#pragma once
// Small counting rules shared by the kill counters and the settings that count per kill.
#include <cstdint>

namespace game {

// Adds one kill to a 32-bit counter. Returns false, leaving the counter at its wrapped value, when
// the counter was already at its top: the stored number then reads as not positive, as it would
// after a plain 32-bit wrap, but without signed overflow.
bool AddKill(int32_t& counter);

// The remainder of truncating integer division by a content setting. A divisor of 0 is not a
// fault in the content: it leaves the dividend itself.
int64_t ContentRemainder(int64_t dividend, int64_t divisor);

// The trading bonus on a reward: ((trading + softReset) / 100 + 1) × reward, rounded to a whole
// number with halves to the even neighbour.
double WithTradingBonus(double reward, double tradingValue, double softResetTradingValue);

}  // namespace game
