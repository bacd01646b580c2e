#include "gameplay/loop/idle_reward.hpp"

#include <cmath>
#include <cstdint>

#include "data/upgrade_helper.hpp"

namespace game {

namespace {

// a / b in truncating integer division, for whole numbers a, b >= 1 held as doubles. Numbers that
// do not fit an integer exactly are divided as doubles (such counts are far beyond any real play).
double WholeQuotient(double a, double b) {
  constexpr double kExactWholes = 9007199254740992.0;  // 2^53
  if (a < kExactWholes && b < kExactWholes) return double(int64_t(a) / int64_t(b));
  return std::floor(a / b);
}

}  // namespace

double IdleReward(const IdleRewardInputs& in, int totalSeconds, bool multipliers) {
  if (totalSeconds < 1) return 0;
  const double d = multipliers && in.damageMultiplierRunning ? 2 : 1;
  const double c = multipliers && in.coinMultiplierRunning ? 2 : 1;

  const double hit = d * in.axeDamage - in.enemyShield;
  if (!(hit > 0)) return 0;

  const float interval = UpgradeHelper::SecondsPerSwing(
      UpgradeHelper::SwingsPerMinute(in.autoSwingMultiplicator, in.fitnessValue, in.autoSwingBonus));
  const float swings = std::floor(float(totalSeconds) / interval);
  // Also refuses a negative or undefined rate from the content, and counts beyond any clock.
  if (!(swings >= 1) || std::isinf(swings)) return 0;

  // Kept in double: a tough enemy against a weak axe needs more hits than 32 bits hold.
  const double hitsPerKill = std::ceil(in.enemyHealth / hit);
  if (!(hitsPerKill >= 1) || std::isinf(hitsPerKill)) return 0;

  const double kills = WholeQuotient(double(swings), hitsPerKill);
  return c * in.tradedReward * kills;
}

float IdleTimeLimit(float idleInitialHours, float idleTimeBonusSeconds) {
  return idleInitialHours * 3600.f + idleTimeBonusSeconds;
}

}  // namespace game
