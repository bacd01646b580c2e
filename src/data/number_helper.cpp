/*
 * Turns amounts into display text in two stages: FormatNumber splits a value into digits and an
 * optional name, and ReturnFormattedNumber joins them. The short overloads feed the installed
 * names and translations into the longer ones.
 */
#include "data/number_helper.hpp"

#include <cfloat>
#include <cmath>

#include "data/composite_format.hpp"
#include "data/installed_content.hpp"

namespace game {
namespace {

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  // Our own formats are well-formed; a failure would be a fault here, shown as an empty text.
  return CompositeFormat::Format(format, args).value_or(std::string());
}

}  // namespace

FormattedNumber NumberHelper::FormatNumber(double number) {
  const NullableList<std::string>& names = InstalledContent::Settings().largeNumberNames;
  return FormatNumber(number, names ? &*names : nullptr, InstalledContent::Current().translations);
}

FormattedNumber NumberHelper::FormatNumber(double number, const std::vector<std::string>* largeNumberNames,
                                           const GameTranslations* translations) {
  if (std::isnan(number)) return FormattedNumber("0", "");
  // The sign is dropped here, so negative amounts show as positive. Infinity becomes the largest
  // finite double, which keeps the logarithm and the cast to int below well defined.
  double x = std::isinf(number) ? DBL_MAX : std::fabs(number);
  if (x < 1000) return FormattedNumber(Format("{0:N0}", {x}), "");
  if (x < 1000000) {
    std::string digits = Format("{0:0,0}", {x});
    // Commas or dots used as group separators become blanks, so 12345 shows as "12 345" under
    // English or German conventions.
    for (char& ch : digits)
      if (ch == ',' || ch == '.') ch = ' ';
    return FormattedNumber(digits, "");
  }
  // Counts whole powers of 1000: for 2500000 the logarithm is about 6.4, its floor 6, the group 2
  // and the scaled value 2.5.
  int group = static_cast<int>(std::floor(std::log10(x))) / 3;
  double v = x / std::pow(10.0, 3 * group);
  // log10 of an exact power of ten may land just beside the integer.
  if (v >= 1000) {
    ++group;
    v = x / std::pow(10.0, 3 * group);
  } else if (v < 1) {
    --group;
    v = x / std::pow(10.0, 3 * group);
  }
  std::string digits = Format(v == std::floor(v) ? "{0:0}" : "{0:0.##}", {v});
  if (!largeNumberNames || largeNumberNames->empty()) return FormattedNumber(digits, "");
  // Millions are group 2, hence index 0. Groups past the end of the list reuse the last name.
  size_t k = static_cast<size_t>(group - 2);
  const std::string& key = (*largeNumberNames)[std::min(k, largeNumberNames->size() - 1)];
  std::string name = translations ? translations->t(key) : key;
  return FormattedNumber(digits, name);
}

std::string NumberHelper::ReturnFormattedNumber(double number, int sizeName, bool useStyle) {
  return ReturnFormattedNumber(FormatNumber(number), sizeName, useStyle);
}

std::string NumberHelper::ReturnFormattedNumber(const FormattedNumber& f, int sizeName, bool useStyle) {
  // Below a million there is no name, so neither a trailing blank nor a size tag is added.
  if (f.largeName.empty()) return f.number;
  std::string name = useStyle ? Format("<size={0}%>{1}</size>", {sizeName, f.largeName}) : f.largeName;
  return f.number + " " + name;
}

std::string NumberHelper::FormatMultiplier(float factor) { return Format("x{0}", {factor}); }

std::string NumberHelper::FormatHours(double hours) { return Format("{0:0.##}", {hours}); }

std::string NumberHelper::FormatSecondsAsHours(double seconds) {
  // 7200 seconds give "2 H". Below 1000 hours the number format shows no decimals, unlike
  // FormatHours.
  return ReturnFormattedNumber(seconds / 3600, 100, true) + " H";
}

}  // namespace game
