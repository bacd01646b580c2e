/*
 * Finds the separators for a locale name in a fixed table and holds the one set of conventions the
 * process uses. A name is cut into a territory key and a language key, tried in that order, with
 * English when neither is listed. Looking up a locale leaves the set in use alone; SetCurrent
 * replaces it.
 */
#include "data/number_conventions.hpp"

#include <cctype>

namespace game {
namespace {

// Built on the first call, so static initialisers in other files can already use it.
NumberConventions& Storage() {
  static NumberConventions conventions;
  return conventions;
}

// Takes two bytes in UTF-8, so a separator does not fit a single char.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kApostrophe = "\u2019";

struct Entry {
  std::string_view locale;  // "de" for a language, "de_CH" for a territory of it
  std::string_view group, decimal;
};

// Territories first: a language's own entry below holds everywhere else.
constexpr Entry kTable[] = {
    {"de_CH", kApostrophe, "."},   {"de_LI", kApostrophe, "."}, {"it_CH", kApostrophe, "."},
    {"de_AT", kNoBreakSpace, ","}, {"pt_BR", ".", ","},         {"es_MX", ",", "."},
    {"es_US", ",", "."},           {"en_ZA", kNoBreakSpace, ","},
    {"en", ",", "."},              {"de", ".", ","},            {"es", ".", ","},
    {"it", ".", ","},              {"fr", kNoBreakSpace, ","},  {"pt", kNoBreakSpace, ","},
    {"ru", kNoBreakSpace, ","},    {"nl", ".", ","},            {"da", ".", ","},
    {"tr", ".", ","},              {"pl", kNoBreakSpace, ","},  {"cs", kNoBreakSpace, ","},
    {"sv", kNoBreakSpace, ","},    {"fi", kNoBreakSpace, ","},  {"nb", kNoBreakSpace, ","},
    {"uk", kNoBreakSpace, ","},    {"ja", ",", "."},            {"zh", ",", "."},
    {"ko", ",", "."},
};

// "de_CH.UTF-8@euro" or "de-ch" as "de" and "de_CH"; the empty text where a part is missing.
struct LocaleParts {
  std::string language, territory;
};
LocaleParts Parse(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  const size_t split = locale.find_first_of("_-");
  LocaleParts parts;
  // The cast matters: tolower is undefined for negative char values.
  for (char c : locale.substr(0, split)) parts.language += char(std::tolower(static_cast<unsigned char>(c)));
  if (split == std::string_view::npos || parts.language.empty()) return parts;
  parts.territory = parts.language + "_";
  // Everything after the first split is kept: "zh-Hant-TW" gives "zh_HANT-TW", which matches no
  // row, so "zh" decides.
  for (char c : locale.substr(split + 1)) parts.territory += char(std::toupper(static_cast<unsigned char>(c)));
  return parts;
}

}  // namespace

const NumberConventions& NumberConventions::Current() { return Storage(); }

NumberConventions NumberConventions::ForLocale(std::string_view locale) {
  const LocaleParts parts = Parse(locale);
  // "de_CH" matches in the first pass; "fr_CA" has no row and falls to "fr".
  for (const std::string& key : {parts.territory, parts.language}) {
    if (key.empty()) continue;
    for (const Entry& e : kTable)
      if (e.locale == key) return {std::string(e.group), std::string(e.decimal), "-"};
  }
  return English();
}

// Assigns in place, so a reference obtained from Current() earlier shows the new values.
void NumberConventions::SetCurrent(NumberConventions conventions) { Storage() = std::move(conventions); }

}  // namespace game
