#pragma once
// The kinds of reward the reward popup hands out; the numbers are those the content and the save use
// (there is no 6).
namespace game {

enum class RewardType : int {
  Soft = 0,
  Hard = 1,
  Coins2x = 2,
  Damage2x = 3,
  Cauldron = 4,
  FreeUpgrades = 5,
  MaxIdleTime = 7,
};

}  // namespace game
