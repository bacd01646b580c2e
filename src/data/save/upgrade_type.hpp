#pragma once
#include <cstdint>

namespace data {

// The six upgrade categories; the numbers are stored in the save.
enum class UpgradeType : int32_t { Fitness = 0, MinDamage = 1, MaxDamage = 2, Luck = 3, Blacksmith = 4, Trading = 5 };

}  // namespace data
