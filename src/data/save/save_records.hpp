#pragma once
// The records the save holds besides SaveData itself. Member order is the order in the save file.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/save/customize_category.hpp"
#include "data/save/upgrade_type.hpp"

namespace data {

// The current quest.
struct QuestSaveData {
  int32_t questId = 0;  // template id, -1 after a finished quest
  int32_t finishedQuestId = 0;
  int32_t currentValue = 0;  // progress
  int32_t goal = 0;
  double goalCoins = 0;  // coin goal of an EARN_COINS quest
  double currentCoins = 0;
  int32_t progressGoal = 0;
  int32_t enemyId = 0;  // enemy of a KILL_ENEMY quest
  bool finished = false;

  friend bool operator==(const QuestSaveData&, const QuestSaveData&) = default;
};

// An owned customization item.
struct CustomizeItemSaveData {
  int32_t id = 0;
  bool isNew = false;  // not yet seen by the player
  CustomizeCategory category = CustomizeCategory::Head;

  friend bool operator==(const CustomizeItemSaveData&, const CustomizeItemSaveData&) = default;
};

// An equipped customization item.
struct EqupiedItemSaveData {
  int32_t id = 0;
  CustomizeCategory category = CustomizeCategory::Head;

  friend bool operator==(const EqupiedItemSaveData&, const EqupiedItemSaveData&) = default;
};

// A kill counter: per map level in SaveData, per enemy id in PersistentData.
struct EnemyDefeatedSaveData {
  int32_t level = 0;
  int32_t amount = 0;

  friend bool operator==(const EnemyDefeatedSaveData&, const EnemyDefeatedSaveData&) = default;
};

// Counters that survive soft and hard resets.
struct PersistentData {
  int64_t upgrades = 0;
  int64_t forges = 0;
  int64_t trees = 0;
  int64_t cauldrums = 0;
  int64_t softResets = 0;
  bool showedSettingsNotifications = false;
  std::optional<std::vector<EnemyDefeatedSaveData>> enemies;  // null until the repair creates it

  friend bool operator==(const PersistentData&, const PersistentData&) = default;
};

// One upgrade category.
struct UpgradeSaveData {
  UpgradeType upgradeType = UpgradeType::Fitness;
  int32_t level = 0;  // levels bought
  double value = 0;   // the category's current value
  int32_t levelDiff = 0;
  bool levelDiffThreat = false;
  int32_t fitnessLevelDiffThreatCount = 0;

  UpgradeSaveData() = default;
  UpgradeSaveData(UpgradeType upgradeType, int32_t level, double value)
      : upgradeType(upgradeType), level(level), value(value) {}

  friend bool operator==(const UpgradeSaveData&, const UpgradeSaveData&) = default;
};

}  // namespace data
