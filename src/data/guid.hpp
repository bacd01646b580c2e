#pragma once
// Random player ids.
#include <string>

namespace game {

// A new random (version 4) GUID in its 36-character text form with hyphens, upper-cased:
// "3F2504E0-4F89-41D3-9A0C-0305E82C3301".
std::string NewGuidText();

}  // namespace game
