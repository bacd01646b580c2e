#pragma once
// How amounts are shown: whole numbers below a thousand, blank-separated thousands below a million,
// and from a million on the value scaled by a power of 1000 with up to two decimals and a translated
// large-number name. Also the small formats for multipliers and hours (timers: Misc::ToTime).
#include <string>
#include <vector>

#include "data/game_translations.hpp"

namespace game {

struct FormattedNumber {
  std::string number;     // the digits
  std::string largeName;  // the translated large-number name, or empty
  FormattedNumber() = default;
  FormattedNumber(std::string number, std::string largeName) : number(std::move(number)), largeName(std::move(largeName)) {}
};

class NumberHelper {
 public:
  // Reads the large-number names and the translations of the installed content.
  static FormattedNumber FormatNumber(double number);
  // `largeNumberNames` are translation keys, the first for millions; null or empty shows digits only.
  static FormattedNumber FormatNumber(double number, const std::vector<std::string>* largeNumberNames,
                                      const GameTranslations* translations);

  static std::string ReturnFormattedNumber(double number, int sizeName, bool useStyle);
  static std::string ReturnFormattedNumber(const FormattedNumber& formatted, int sizeName, bool useStyle);

  // "x1.5": a boost factor in its shortest form.
  static std::string FormatMultiplier(float factor);
  // "2.5": hours with at most two decimals, trailing zeros dropped.
  static std::string FormatHours(double hours);
  // An amount of seconds shown as hours through the number format, followed by " H".
  static std::string FormatSecondsAsHours(double seconds);
};

}  // namespace game
