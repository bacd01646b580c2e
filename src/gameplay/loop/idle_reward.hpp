#pragma once
// The idle reward: the coins the automatic swing would have earned against the current enemy while
// the game was away. The same count prices the warp multiplier and words the notifications.

namespace game {

struct IdleRewardInputs {
  double axeDamage = 0;    // the current axe's damage
  double enemyHealth = 0;  // hit points of the current enemy
  double enemyShield = 0;
  double tradedReward = 0;  // one kill's reward with the trading bonus
  float autoSwingMultiplicator = 0;
  float fitnessValue = 0;   // the fitness upgrade's base value
  int autoSwingBonus = 0;   // the worn items' extra swings per minute
  bool damageMultiplierRunning = false;
  bool coinMultiplierRunning = false;
};

// The coins earned in `totalSeconds` of swinging. With `multipliers`, running bought multipliers
// double the damage (before the shield comes off) and the coins. Never negative.
double IdleReward(const IdleRewardInputs& in, int totalSeconds, bool multipliers);

// The cap of counted idle time in seconds: the content's hours plus the bonus seconds, in single
// precision.
float IdleTimeLimit(float idleInitialHours, float idleTimeBonusSeconds);

}  // namespace game
