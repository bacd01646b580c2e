// The progression tables: clamps, luck and fitness values, blacksmith bases and forge prices; the
// automatic-swing rate.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"

namespace {

using game::SaveData;
using game::UpgradeHelper;
using game::UpgradeSaveData;
using game::UpgradeType;

SaveData WithDamageLevels(int minLevel, int maxLevel) {
  SaveData save;
  save.upgradeSaveData.emplace_back(UpgradeType::MinDamage, minLevel, 5.0);
  save.upgradeSaveData.emplace_back(UpgradeType::MaxDamage, maxLevel, 10.0);
  return save;
}

TEST(UpgradeHelper, LuckValueForEveryIndexAndBeyond) {
  const int expected[] = {10, 12, 14, 16, 18, 21, 23, 26, 29, 32, 35, 38, 42,
                          45, 49, 53, 57, 61, 65, 70, 75, 79, 84, 89, 95, 100};
  for (int i = 0; i <= 25; ++i) EXPECT_EQ(UpgradeHelper::GetLuckValueForIndex(i), expected[i]) << i;
  EXPECT_EQ(UpgradeHelper::GetLuckValueForIndex(-3), 10);
  EXPECT_EQ(UpgradeHelper::GetLuckValueForIndex(40), 100);
  EXPECT_EQ(UpgradeHelper::GetLuckValueForIndex(std::numeric_limits<int>::min()), 10);
}

TEST(UpgradeHelper, ClampsIncludeTheTableLength) {
  EXPECT_EQ(UpgradeHelper::GetIndexForLuckLevels(25), 25);
  EXPECT_EQ(UpgradeHelper::GetIndexForLuckLevels(26), 25);
  EXPECT_EQ(UpgradeHelper::GetIndexForBlacksmithLevels(-1), 0);
  EXPECT_EQ(UpgradeHelper::GetIndexForBlacksmithLevels(14), 14);
  EXPECT_EQ(UpgradeHelper::GetIndexForBlacksmithLevels(99), 15);
}

TEST(UpgradeHelper, FitnessSumsInSinglePrecisionAndClampsToTheContentList) {
  const std::vector<float> steps = {0.1f, 0.2f, 0.3f};
  EXPECT_EQ(UpgradeHelper::GetFitnessValueForIndex(0, steps), 0.0);
  EXPECT_EQ(UpgradeHelper::GetFitnessValueForIndex(-2, steps), 0.0);
  EXPECT_EQ(UpgradeHelper::GetFitnessValueForIndex(2, steps), double(0.1f + 0.2f));
  // A double sum would give 0.6000000163912773.
  EXPECT_EQ(UpgradeHelper::GetFitnessValueForIndex(3, steps), 0.60000002384185791);
  EXPECT_EQ(UpgradeHelper::GetFitnessValueForIndex(5, steps), 0.60000002384185791);
  // Without a list in the content every index gives 0.
  EXPECT_EQ(UpgradeHelper::GetFitnessValueForIndex(19, {}), 0.0);
}

TEST(UpgradeHelper, FitnessValueOfASaveReadsItsFitnessIndexInTheInstalledContent) {
  game::GameMasterData content;
  content.gameData.emplace().settings.emplace().autoSwingUpgrades = std::vector<float>{1, 2, 3};
  game::InstalledContent::Current().content = &content;
  SaveData save;
  EXPECT_EQ(UpgradeHelper::GetFitnessValueOf(save), 0.0);  // no Fitness record
  save.upgradeSaveData.emplace_back(UpgradeType::Fitness, 0, 0.0).levelDiff = 2;
  EXPECT_EQ(UpgradeHelper::GetFitnessValueOf(save), 3.0);
  game::InstalledContent::Current() = {};
  EXPECT_EQ(UpgradeHelper::GetFitnessValueOf(save), 0.0);  // no content, no steps
}

TEST(UpgradeHelper, SwingRateKeepsTheCallersPrecisionAndNoSwingsMeanNoInterval) {
  // 30 x 0.1 is exactly 3 in single precision (the hero, the idle reward) but not in double (the
  // value the upgrade screen shows).
  EXPECT_EQ(UpgradeHelper::SwingsPerMinute(30.f, 0.1f, 0), 3.f);
  EXPECT_EQ(UpgradeHelper::SwingsPerMinute(30.0, double(0.1f), 0), 3.0000000447034836);
  EXPECT_EQ(UpgradeHelper::SwingsPerMinute(30.f, 0.1f, 2), 5.f);
  EXPECT_EQ(UpgradeHelper::SecondsPerSwing(3.f), 20.f);
  EXPECT_EQ(UpgradeHelper::SecondsPerSwing(0.f), std::numeric_limits<float>::infinity());
  // A content multiplicator below zero with no fitness yet: still no swing, not minus infinity.
  EXPECT_EQ(UpgradeHelper::SecondsPerSwing(UpgradeHelper::SwingsPerMinute(-1.f, 0.f, 0)),
            std::numeric_limits<float>::infinity());
}

TEST(UpgradeHelper, BlacksmithBasePerDamageLevel) {
  const std::pair<int, double> cases[] = {{1, 24},   {2, 32},   {8, 80},     {9, 120},    {10, 160},
                                          {11, 240}, {20, 1600}, {21, 2400}, {31, 24000}};
  for (auto [level, base] : cases) EXPECT_EQ(UpgradeHelper::GetBlacksmithBaseForMinMaxLevel(level), base) << level;
}

TEST(UpgradeHelper, ForgeCostStepsRoundHalvesToEven) {
  const SaveData fresh = WithDamageLevels(0, 0);
  const double base24[] = {24, 33, 43, 55, 68, 82, 98, 115, 134, 154, 175, 197, 221, 246, 273, 301};
  for (int k = 0; k <= 15; ++k) EXPECT_EQ(UpgradeHelper::GetForgeCost(fresh, k), base24[k]) << k;
  EXPECT_EQ(UpgradeHelper::GetForgeCost(fresh, -1), 24);
  EXPECT_EQ(UpgradeHelper::GetForgeCost(fresh, 40), 301);

  // Base 40 (level 3): the steps 14.5, 17, 19.5, 21.5, 23.5 round to 14, 17, 20, 22, 24.
  EXPECT_EQ(UpgradeHelper::GetForgeCost(WithDamageLevels(2, 1), 5), 137);
  EXPECT_EQ(UpgradeHelper::GetForgeCost(WithDamageLevels(2, 1), 15), 500);
  // The larger of the two damage levels decides: 9 and 0 give base 160, 10 and 3 give 240.
  EXPECT_EQ(UpgradeHelper::GetForgeCost(WithDamageLevels(9, 0), 0), 160);
  EXPECT_EQ(UpgradeHelper::GetForgeCost(WithDamageLevels(9, 0), 15), 2000);
  EXPECT_EQ(UpgradeHelper::GetForgeCost(WithDamageLevels(10, 3), 0), 240);
  EXPECT_EQ(UpgradeHelper::GetForgeCost(WithDamageLevels(10, 3), 15), 3000);
}

TEST(UpgradeHelper, RecordLookupTakesTheFirstOfATypeAndToleratesGaps) {
  SaveData save;
  save.upgradeSaveData.emplace_back(UpgradeType::Luck, 1, 12.0);
  save.upgradeSaveData.emplace_back(UpgradeType::Luck, 2, 14.0);
  ASSERT_NE(UpgradeHelper::GetUpgradeForType(save, UpgradeType::Luck), nullptr);
  EXPECT_EQ(UpgradeHelper::GetUpgradeForType(save, UpgradeType::Luck)->level, 1);
  EXPECT_EQ(UpgradeHelper::GetUpgradeForType(save, UpgradeType::Trading), nullptr);
  // Damage records missing (a damaged file): priced as damage level 0, not a crash.
  EXPECT_EQ(UpgradeHelper::GetForgeCost(save, 5), 82);
  // Stored levels from a damaged file at the ends of the int range stay defined.
  EXPECT_GT(UpgradeHelper::GetForgeCost(WithDamageLevels(std::numeric_limits<int>::max(), -7), 1), 0);
  EXPECT_EQ(UpgradeHelper::GetForgeCost(WithDamageLevels(-50, -3), 0), 24);
}

}  // namespace
