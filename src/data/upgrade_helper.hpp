#pragma once
// The shared arithmetic of the six upgrade categories: the save's record of a category, the three
// constant progression tables (luck steps, blacksmith base prices, blacksmith price steps), the
// automatic-swing steps of the content, the values and prices they give for a table index, and the
// automatic-swing rate.
//
// The index into the luck, fitness and blacksmith tables is a category record's `levelDiff`, not
// its `level`; the blacksmith base follows the damage upgrades' `level`.
#include <array>
#include <span>

#include "data/save/save_data.hpp"
#include "data/save/save_file.hpp"

namespace game {

class UpgradeHelper {
 public:
  UpgradeHelper() = delete;

  // The gain of each luck step; luck starts at 10 percent and reaches 100 after the last.
  static constexpr std::array<int, 25> luckLevelIncreases = {2, 2, 2, 2, 3, 2, 3, 3, 3, 3, 3, 4, 3,
                                                              4, 4, 4, 4, 4, 5, 5, 4, 5, 5, 6, 5};
  // The base forge price within one decade of damage levels.
  static constexpr std::array<double, 10> blacksmithLevelIncreases = {24, 32, 40, 48, 56, 64, 72, 80, 120, 160};
  // The forge price steps, as fractions of the base.
  static constexpr std::array<double, 15> blacksmithListLevels = {0.3625, 0.425, 0.4875, 0.5375, 0.5875,
                                                                  0.6625, 0.7,   0.775,  0.825,  0.875,
                                                                  0.9375, 1.0,   1.05,   1.1125, 1.1625};

  // The first record of the type in the save in use (or in `save`), in list order; null when none
  // (or while there is no save in use).
  static UpgradeSaveData* GetUpgradeForType(UpgradeType type);
  static UpgradeSaveData* GetUpgradeForType(SaveData& save, UpgradeType type);
  static const UpgradeSaveData* GetUpgradeForType(const SaveData& save, UpgradeType type);

  // The automatic-swing gain of each fitness step: the installed content's list (empty when the
  // content has none).
  static std::span<const float> fitnessLevelIncreases();

  // An index clamped to 0 .. the table's length (the length itself included).
  static int GetIndexForLuckLevels(int index);
  static int GetIndexForFitnessLevels(int index);
  static int GetIndexForFitnessLevels(int index, std::span<const float> steps);
  static int GetIndexForBlacksmithLevels(int index);

  // Luck in percent: 10 plus the gains of the first (clamped) index steps.
  static double GetLuckValueForIndex(int index);
  // The fitness base value: the single-precision sum of the first (clamped) index steps.
  static double GetFitnessValueForIndex(int index);
  static double GetFitnessValueForIndex(int index, std::span<const float> steps);
  // The fitness base value at the save's Fitness index (0 without a Fitness record).
  static double GetFitnessValueOf(const SaveData& save);

  // Automatic swings per minute: the content's multiplicator times the fitness base value, plus the
  // worn items' bonus. The hero and the idle reward count in single precision; the upgrade screen
  // shows the rate in double.
  template <class Real>
  static Real SwingsPerMinute(Real multiplicator, Real fitnessValue, int bonus) {
    return multiplicator * fitnessValue + Real(bonus);
  }
  // Seconds between automatic swings; none a minute gives an infinite interval (no automatic swing).
  static float SecondsPerSwing(float swingsPerMinute);

  // The base forge price of a damage level counted from 1.
  static double GetBlacksmithBaseForMinMaxLevel(int level);
  // The forge price for a blacksmith index at the current damage levels of the save in use (or of
  // `save`). A missing damage record, or a missing save, counts as level 0.
  static double GetForgeCost(int levelDiff);
  static double GetForgeCost(const SaveData& save, int levelDiff);
};

}  // namespace game
