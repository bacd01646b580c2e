#include "data/save_repair.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "data/guid.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/log.hpp"

namespace game {
namespace {

// The default entry of one category. Luck and blacksmith values are computed once the entry is in
// the list, the blacksmith's after both damage entries exist (its price reads their levels).
void AppendDefault(SaveData& save, UpgradeType type) {
  auto& list = save.upgradeSaveData;
  switch (type) {
    case UpgradeType::Fitness: {
      auto& e = list.emplace_back(type, 0, 0.0);
      e.levelDiff = 19;
      break;
    }
    case UpgradeType::MinDamage: list.emplace_back(type, 0, 5.0); break;
    case UpgradeType::MaxDamage: list.emplace_back(type, 0, 10.0); break;
    case UpgradeType::Luck: {
      list.emplace_back(type, 0, 0.0);
      auto& e = list.back();
      e.levelDiff = 10;
      e.levelDiffThreat = true;
      e.value = UpgradeHelper::GetLuckValueForIndex(UpgradeHelper::GetIndexForLuckLevels(e.levelDiff));
      break;
    }
    case UpgradeType::Blacksmith: {
      list.emplace_back(type, 0, 0.0);
      list.back().levelDiff = 5;
      list.back().levelDiffThreat = true;
      const double price = UpgradeHelper::GetForgeCost(save, 5);
      list.back().value = price;
      break;
    }
    case UpgradeType::Trading: list.emplace_back(type, 0, 1.0); break;
  }
}

// The nearest value a balance can hold: none below zero (or for a value that is not a number), the
// largest finite amount above it.
void RepairBalance(double& balance, const char* name) {
  const double sound = std::isnan(balance) ? 0.0 : std::clamp(balance, 0.0, std::numeric_limits<double>::max());
  if (sound == balance) return;
  std::ostringstream warning;
  warning << "The save held " << balance << " as " << name << "; repaired to " << sound;
  engine::Debug::LogWarning(warning.str());
  balance = sound;
}

constexpr UpgradeType kCategoryOrder[] = {UpgradeType::Fitness, UpgradeType::MinDamage,  UpgradeType::MaxDamage,
                                          UpgradeType::Luck,    UpgradeType::Blacksmith, UpgradeType::Trading};

}  // namespace

void SaveRepair::Repair(SaveData& save, engine::DoubleSource& rnd) {
  AssignPlayerId(save);
  ApplyFirstStartSwitches(save);
  CreateMissingRecords(save);
  AddMissingUpgrades(save);
  MoveAxeDamage(save, rnd);
  RepairPlayTime(save);
  RepairBalances(save);
}

void SaveRepair::AssignPlayerId(SaveData& save) {
  if (!save.userId || save.userId->empty()) save.userId = NewGuidText();
}

void SaveRepair::ApplyFirstStartSwitches(SaveData& save) {
  // Before the start is counted: only a record that has never started gets the defaults.
  if (save.appStarts != 0) return;
  save.allowMusic = true;
  save.allowSound = true;
  save.performance = 60;
}

void SaveRepair::CreateMissingRecords(SaveData& save) {
  // The lists and the quest record are always present in memory (a file holding null for one reads
  // as empty); the members that the constructor leaves null are created here.
  if (!save.achievements) save.achievements.emplace();
  if (!save.persistentData) save.persistentData.emplace();
  if (!save.persistentData->enemies) save.persistentData->enemies.emplace();
}

void SaveRepair::AddMissingUpgrades(SaveData& save) {
  // A fresh (empty) list gets the six defaults in category order. A list that lacks some
  // categories (only a damaged or foreign file has one) gets the missing ones after its own
  // entries, which stay as they are: every upgrade screen relies on one entry per category.
  for (UpgradeType type : kCategoryOrder)
    if (!UpgradeHelper::GetUpgradeForType(save, type)) AppendDefault(save, type);
}

void SaveRepair::MoveAxeDamage(SaveData& save, engine::DoubleSource& rnd) {
  // A non-finite damage in the current member counts as missing; a NaN in the older one too.
  if (!(save.axeDamageV2 > 0) || !std::isfinite(save.axeDamageV2)) {
    if (std::isinf(save.axeDamage)) {
      const UpgradeSaveData* minRecord = UpgradeHelper::GetUpgradeForType(save, UpgradeType::MinDamage);
      const UpgradeSaveData* maxRecord = UpgradeHelper::GetUpgradeForType(save, UpgradeType::MaxDamage);
      const double lo = minRecord ? minRecord->value : 0;
      const double hi = maxRecord ? maxRecord->value : 0;
      save.axeDamageV2 = lo + (hi - lo) * rnd.NextDouble();
      if (!std::isfinite(save.axeDamageV2)) save.axeDamageV2 = 0;
    } else {
      save.axeDamageV2 = std::isnan(save.axeDamage) ? 0.0 : double(save.axeDamage);
    }
  }
  if (save.axeDamageV2 == 0) save.axeDamageV2 = kNewAxeDamage;
}

void SaveRepair::RepairPlayTime(SaveData& save) {
  // A play time that is not a number would stop the counter and the cloud rule from working.
  if (!std::isfinite(save.timeTotal)) save.timeTotal = 0;
  if (!std::isfinite(save.playDuration)) save.playDuration = 0;
}

void SaveRepair::RepairBalances(SaveData& save) {
  // A balance that is not finite never leaves the save again, and a negative one cannot pay.
  RepairBalance(save.softAmount, "softAmount");
  RepairBalance(save.hardAmount, "hardAmount");
  RepairBalance(save.maxSoftAmount, "maxSoftAmount");
}

}  // namespace game
