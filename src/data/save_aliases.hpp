#pragma once
// The save records, under the names the game's own code uses. (The save records live in their own
// namespace for now; this is the one place that bridges it.)
#include "data/save/save_data.hpp"
#include "data/save/save_file.hpp"

namespace game {

using data::EnemyDefeatedSaveData;
using data::PersistentData;
using data::QuestSaveData;
using data::SaveData;
using data::UpgradeSaveData;
using data::UpgradeType;
using data::DecodeSave;
using data::SerializeSave;

}  // namespace game
