#pragma once
// The device's number conventions: the separators numeric texts are written with. One explicit
// process setting (English conventions unless start-up or a test sets others), so that formatting
// never depends on the C library's locale.
#include <string>

namespace game {

struct NumberConventions {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";

  static NumberConventions English() { return {}; }
  static const NumberConventions& Current();
  static void SetCurrent(NumberConventions conventions);
};

}  // namespace game
