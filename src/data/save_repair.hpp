#pragma once
// The repair every save record passes when it comes into use (the loaded local save, an adopted
// cloud copy, a fresh record, the record of a reset): a new player gets an id, what older or
// damaged files lack is filled in, the default upgrade entries are created and the axe damage of
// older files moves to its current member; play times, balances, the coin quest's count and goal
// and the other amounts the game adds to are put right when they are not sound numbers.
#include "data/save/save_data.hpp"
#include "data/save/save_file.hpp"
#include "engine/random.hpp"

namespace game {

class SaveRepair {
 public:
  SaveRepair() = delete;

  // Everything but the frame-rate setting, which the data manager applies afterwards.
  // `rnd` gives the draw for an axe of older files whose damage was infinite.
  static void Repair(SaveData& save, engine::DoubleSource& rnd);

  // The steps, in the order Repair runs them.
  static void AssignPlayerId(SaveData& save);
  static void ApplyFirstStartSwitches(SaveData& save);
  static void CreateMissingRecords(SaveData& save);
  static void AddMissingUpgrades(SaveData& save);
  static void MoveAxeDamage(SaveData& save, engine::DoubleSource& rnd);
  static void RepairPlayTime(SaveData& save);
  static void RepairBalances(SaveData& save);
  static void RepairQuestCoins(SaveData& save);
  static void RepairAddedUpValues(SaveData& save);

  static constexpr double kNewAxeDamage = 10;
};

}  // namespace game
