/*
 * Keeps the process-wide separators in a function-local static, which is built on first use, and
 * picks a set from a small language table.
 */
#include "data/number_conventions.hpp"

namespace game {
namespace {
NumberConventions& Storage() {
  static NumberConventions conventions;
  return conventions;
}
}  // namespace

const NumberConventions& NumberConventions::Current() { return Storage(); }
NumberConventions NumberConventions::ForLocale(std::string_view locale) {
  static constexpr std::string_view kNoBreakSpace = "\u00A0";
  struct Entry {
    std::string_view language, group, decimal;
  };
  static constexpr Entry kTable[] = {
      {"de", ".", ","}, {"es", ".", ","}, {"it", ".", ","}, {"fr", kNoBreakSpace, ","},
      {"pt", kNoBreakSpace, ","}, {"ru", kNoBreakSpace, ","}, {"en", ",", "."},
  };
  // "de_DE.UTF-8" is cut at the underscore to "de"; a name without a delimiter is taken whole. The
  // match is case-sensitive, so "DE" gets English.
  std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  for (const Entry& e : kTable)
    if (e.language == language) return {std::string(e.group), std::string(e.decimal), "-"};
  return English();
}

void NumberConventions::SetCurrent(NumberConventions conventions) { Storage() = std::move(conventions); }

}  // namespace game
