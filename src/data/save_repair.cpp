#include "data/save_repair.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "data/guid.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/log.hpp"
#include "gameplay/customize/quest.hpp"

namespace game {
namespace {

// Puts `sound` into a field that held something else (a NaN held never equals), logged once per field.
template <class T>
void Replace(T& field, T sound, const std::string& name) {
  if (sound == field) return;
  std::ostringstream warning;
  warning << "The save held " << field << " as " << name << "; repaired to " << sound;
  engine::Debug::LogWarning(warning.str());
  field = sound;
}

// The nearest value an amount the game only adds to can hold: the largest finite amount for one past
// it, `unsound` for one below zero or not a number.
template <class T>
T NearestAmount(T held, T unsound) {
  if (std::isnan(held) || held < 0) return unsound;
  return std::min(held, std::numeric_limits<T>::max());
}

void RepairAmount(double& amount, const std::string& name, double unsound = 0) {
  Replace(amount, NearestAmount(amount, unsound), name);
}

// The categories whose value each level adds to, with their starting values.
struct AddedUpCategory {
  UpgradeType type;
  double start;
  const char* name;
};
constexpr AddedUpCategory kAddedUpCategories[] = {{UpgradeType::MinDamage, 5.0, "MinDamage"},
                                                  {UpgradeType::MaxDamage, 10.0, "MaxDamage"},
                                                  {UpgradeType::Trading, 1.0, "Trading"}};

const AddedUpCategory* AddedUp(UpgradeType type) {
  for (const AddedUpCategory& category : kAddedUpCategories)
    if (category.type == type) return &category;
  return nullptr;
}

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
    case UpgradeType::MinDamage:
    case UpgradeType::MaxDamage:
    case UpgradeType::Trading: list.emplace_back(type, 0, AddedUp(type)->start); break;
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
  }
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
  RepairQuestCoins(save);
  RepairAddedUpValues(save);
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
  // A play time that is not a number would stop the counter and the cloud rule from working. An
  // infinite one starts again from zero too: kept at the largest number it would never count on
  // (that number plus one second is itself) and would outrank every cloud copy for good.
  for (const auto& [time, name] : {std::pair{&save.timeTotal, "timeTotal"}, {&save.playDuration, "playDuration"}})
    Replace(*time, std::isfinite(*time) ? std::max(*time, 0.f) : 0.f, name);
}

void SaveRepair::RepairBalances(SaveData& save) {
  // A balance that is not finite never leaves the save again, and a negative one cannot pay. The
  // rewards waiting for their claim are balances too.
  RepairAmount(save.softAmount, "softAmount");
  RepairAmount(save.hardAmount, "hardAmount");
  RepairAmount(save.maxSoftAmount, "maxSoftAmount");
  RepairAmount(save.unclaimedSoftAmount, "unclaimedSoftAmount");
  RepairAmount(save.unclaimedHardAmount, "unclaimedHardAmount");
}

void SaveRepair::RepairQuestCoins(SaveData& save) {
  // Runs after the balances: a lost goal is worked out from the coin balance.
  QuestSaveData& quest = save.questSaveData;
  RepairAmount(quest.currentCoins, "questSaveData.currentCoins");
  // A count kept at the largest number still reaches a goal kept there. A goal below zero or not a
  // number would finish the quest at the next kill or never: it becomes what the quest's own share
  // of the balance comes to now, as when the quest was drawn.
  const double drawn = Quest::CoinGoal(save.softAmount, quest.goal);
  RepairAmount(quest.goalCoins, "questSaveData.goalCoins", NearestAmount(drawn, 0.0));
}

void SaveRepair::RepairAddedUpValues(SaveData& save) {
  // Amounts each kill, reset or level adds to, which an older or edited file may hold unsound.
  RepairAmount(save.softResetTradingValue, "softResetTradingValue");
  Replace(save.idleTimeBonus, NearestAmount(save.idleTimeBonus, 0.f), "idleTimeBonus");
  // The booster only falls with each failed forge (below zero too) and a success puts it back to
  // one; past the largest number every forge would fail, at minus infinity every one succeed.
  if (!std::isfinite(save.forgingSuccessBooster)) Replace(save.forgingSuccessBooster, 1.f, "forgingSuccessBooster");
  // A damage bound or trading value lost returns to where the category starts.
  for (UpgradeSaveData& upgrade : save.upgradeSaveData)
    if (const AddedUpCategory* category = AddedUp(upgrade.upgradeType))
      RepairAmount(upgrade.value, std::string("the ") + category->name + " upgrade's value", category->start);
}

}  // namespace game
