#include "data/upgrade_helper.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/data_manager.hpp"
#include "data/installed_content.hpp"

namespace game {
namespace {

int Clamp(int index, size_t length) { return std::clamp(index, 0, int(length)); }

int DamageLevel(const SaveData& save, UpgradeType type) {
  const UpgradeSaveData* record = UpgradeHelper::GetUpgradeForType(save, type);
  return record ? record->level : 0;
}

}  // namespace

UpgradeSaveData* UpgradeHelper::GetUpgradeForType(UpgradeType type) {
  SaveData* save = DataManager::SaveInUse();
  return save ? GetUpgradeForType(*save, type) : nullptr;
}

UpgradeSaveData* UpgradeHelper::GetUpgradeForType(SaveData& save, UpgradeType type) {
  for (auto& record : save.upgradeSaveData)
    if (record.upgradeType == type) return &record;
  return nullptr;
}

const UpgradeSaveData* UpgradeHelper::GetUpgradeForType(const SaveData& save, UpgradeType type) {
  return GetUpgradeForType(const_cast<SaveData&>(save), type);
}

std::span<const float> UpgradeHelper::fitnessLevelIncreases() {
  const NullableList<float>& steps = InstalledContent::Settings().autoSwingUpgrades;
  if (!steps) return {};
  return *steps;
}

int UpgradeHelper::GetIndexForLuckLevels(int index) { return Clamp(index, luckLevelIncreases.size()); }
int UpgradeHelper::GetIndexForFitnessLevels(int index) { return GetIndexForFitnessLevels(index, fitnessLevelIncreases()); }
int UpgradeHelper::GetIndexForFitnessLevels(int index, std::span<const float> steps) { return Clamp(index, steps.size()); }
int UpgradeHelper::GetIndexForBlacksmithLevels(int index) { return Clamp(index, blacksmithListLevels.size()); }

double UpgradeHelper::GetLuckValueForIndex(int index) {
  const int k = GetIndexForLuckLevels(index);
  int luck = 10;
  for (int i = 0; i < k; ++i) luck += luckLevelIncreases[size_t(i)];
  return double(luck);
}

double UpgradeHelper::GetFitnessValueForIndex(int index) { return GetFitnessValueForIndex(index, fitnessLevelIncreases()); }

double UpgradeHelper::GetFitnessValueForIndex(int index, std::span<const float> steps) {
  const int k = GetIndexForFitnessLevels(index, steps);
  // Summed in single precision, as the swing interval and the shown value expect.
  float sum = 0;
  for (int i = 0; i < k; ++i) sum += steps[size_t(i)];
  return double(sum);
}

double UpgradeHelper::GetFitnessValueOf(const SaveData& save) {
  const UpgradeSaveData* fitness = GetUpgradeForType(save, UpgradeType::Fitness);
  return GetFitnessValueForIndex(fitness ? fitness->levelDiff : 0);
}

float UpgradeHelper::SecondsPerSwing(float swingsPerMinute) {
  return swingsPerMinute == 0 ? std::numeric_limits<float>::infinity() : 60.f / swingsPerMinute;
}

double UpgradeHelper::GetBlacksmithBaseForMinMaxLevel(int level) {
  // Levels come from a stored level + 1; a damaged save could hold anything, so keep the table
  // index and the exponent in range rather than trust it.
  level = std::max(level, 1);
  const int r = level % 10;
  const size_t index = r == 0 ? 9 : size_t(r - 1);
  const int exponent = (level - 1) / 10;
  return blacksmithLevelIncreases[index] * std::pow(10.0, exponent);
}

double UpgradeHelper::GetForgeCost(int levelDiff) {
  static const SaveData kNoSave;
  const SaveData* save = DataManager::SaveInUse();
  return GetForgeCost(save ? *save : kNoSave, levelDiff);
}

double UpgradeHelper::GetForgeCost(const SaveData& save, int levelDiff) {
  const int minLevel = DamageLevel(save, UpgradeType::MinDamage);
  const int maxLevel = DamageLevel(save, UpgradeType::MaxDamage);
  // level + 1 of a damaged save's INT_MAX would overflow; the larger level decides either way.
  const int level = std::max(minLevel, maxLevel);
  const double base = GetBlacksmithBaseForMinMaxLevel(level == std::numeric_limits<int>::max() ? level : level + 1);
  const int k = GetIndexForBlacksmithLevels(levelDiff);
  double price = base;
  // Each step is rounded on its own, halves to the even neighbour; the base is not rounded.
  for (int i = 0; i < k; ++i) price += std::nearbyint(base * blacksmithListLevels[size_t(i)]);
  return price;
}

}  // namespace game
