#pragma once
// The calls the game makes into parts that are not built yet, all in one value with one reset.
// Each group is named after the class that will take its place and says which one that is: whoever
// builds that class deletes the group and calls the class instead. Nothing in the game fills a seam
// today; the composition root is where one would be filled, and tests fill the ones they watch.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/seam.hpp"
#include "data/content_records.hpp"
#include "data/save/save_records.hpp"
#include "data/save/upgrade_type.hpp"

namespace engine {
class GameObject;
}

namespace game {

struct UnbuiltParts {
  // The popups below are reached through PopupManager once their classes are built.

};

// The one value.
UnbuiltParts& Seams();
// Empties every seam, back to its fallback.
void ResetSeams();

}  // namespace game
