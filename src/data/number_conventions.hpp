#pragma once
// The device's number conventions: the separators numeric texts are written with. One explicit
// process setting (English conventions unless start-up or a test sets others), so that formatting
// never depends on the C library's locale or on the locales a machine has installed.
#include <string>
#include <string_view>

namespace game {

struct NumberConventions {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";

  static NumberConventions English() { return {}; }
  // The conventions of a locale name such as "de_DE.UTF-8", "pt_BR" or "fr-FR": by its territory
  // where that differs from its language's usual ones, else by its language; English for an
  // empty name, "C", "POSIX" and a language not known here.
  static NumberConventions ForLocale(std::string_view locale);
  static const NumberConventions& Current();
  static void SetCurrent(NumberConventions conventions);
};

}  // namespace game
