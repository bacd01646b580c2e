#pragma once
#include <cstdint>

namespace data {

// The body part a customization item is worn on; the numbers are stored in the content and the save.
enum class CustomizeCategory : int32_t { Head = 0, Earring = 1, Torso = 2, LeftHand = 3, RightHand = 4, Legs = 5 };

}  // namespace data
