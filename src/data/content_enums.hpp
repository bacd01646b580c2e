#pragma once
// Enumerations stored in the content document as their numbers. The underlying type is int so that
// a number outside the named set survives reading (item bonuses sum whatever number an item carries).
#include "data/save/customize_category.hpp"

namespace game {

enum class BonusType : int {
  CriticalDamageChance = 0,
  CoinReward = 1,
  AutoSwingIncrease = 2,
  ForgeReduceCost = 3,
  ShieldIgnore = 4,
  CauldronFill = 5,
  MinDamageIncrease = 6,
  MaxDamageIncrease = 7,
  UpgradeCostReduced = 8,
  LuckIncrease = 9,
  BetterTrade = 10,
};

enum class QuestType : int {
  NONE = 0,
  KILL_ENEMIES = 1,
  KILL_ENEMY = 2,
  REACH_MAP_LEVEL = 3,
  REACH_LUCK_LEVEL = 4,
  REACH_MIN_DMG_LEVEL = 5,
  REACH_MAX_DMG_LEVEL = 6,
  REACH_TRADE_LEVEL = 7,
  REACH_BLACKSMITH_LEVEL = 8,
  REACH_AUTOSWING_LEVEL = 9,
  SUCCESSFULLY_FORGE = 10,
  EARN_COINS = 11,
  USE_CHAINSAW = 12,
  UPGRADE_MIN_DMG = 13,
  UPGRADE_MAX_DMG = 14,
  UPGRADE_TRADE = 15,
  UPGRADE_BLACKSMITH = 16,
  UPGRADE_LUCK = 17,
  UPGRADE_AUTOSWING = 18,
};

// The last six are the CustomizeCategory number plus 10.
enum class AchievementType : int {
  Void = 0,
  MinDamage = 1,
  MaxDamage = 2,
  Blacksmith = 3,
  Luck = 4,
  Trading = 5,
  Autoswing = 6,
  SoftReset = 7,
  BookWorm = 8,
  TotalUpgrades = 9,
  UnlockedAllHeadItems = 10,
  UnlockedAllEarringsItems = 11,
  UnlockedAllTorsoItems = 12,
  UnlockedAllLeftHandItems = 13,
  UnlockedAllRightHandItems = 14,
  UnlockedAllLegItems = 15,
};

enum class EnvironmentType : int { forest = 0, tropic = 1, desert = 2, snow = 3, empty = 4 };

enum class MultiplierType : int { Warp = 0, Damage = 1, Coins = 2 };

// The save stores the same numbers: one type for both.
using CustomizeCategory = ::data::CustomizeCategory;

}  // namespace game
