/*
 * Looks up texts by key in the table for the player's language and runs each through the composite
 * formatter. Translate falls back to the key itself, and both outcomes pass through
 * FormatOrShowAsIs, so neither a missing entry nor a malformed text stops the caller.
 */
#include "data/game_translations.hpp"

#include "data/composite_format.hpp"
#include "engine/log.hpp"

namespace game {

std::string GameTranslations::CurrentLanguage() const {
  std::optional<std::string> language = StoredLanguage();
  return language && !language->empty() ? *language : std::string("en");
}

std::string GameTranslations::Translate(std::string_view key, std::span<const FormatArg> args) const {
  // The table is consulted before the empty-key check, so an entry stored under an empty key still
  // wins.
  if (translations) {
    auto language = translations->find(CurrentLanguage());
    if (language != translations->end()) {
      auto text = language->second.find(std::string(key));
      if (text != language->second.end()) return FormatOrShowAsIs(key, text->second, args);
    }
  }
  // A missing key shows as itself (no fallback to another language), formatted like a text.
  if (key.empty()) return {};
  return FormatOrShowAsIs(key, std::string(key), args);
}

std::optional<std::string> GameTranslations::TranslateNullable(const std::optional<std::string>& key,
                                                               std::span<const FormatArg> args) const {
  if (!key) return std::nullopt;
  return Translate(*key, args);
}

std::string GameTranslations::FormatOrShowAsIs(std::string_view key, const std::string& text,
                                               std::span<const FormatArg> args) const {
  if (auto formatted = CompositeFormat::Format(text, args)) return *std::move(formatted);
  constexpr std::size_t kMaxShownKey = 200;
  std::string report(key.substr(0, kMaxShownKey));
  // The size test comes first: once 1024 keys are held, nothing more is inserted or logged. Keys
  // sharing their first 200 bytes count as one.
  if (reported_.size() < kMaxReportedTexts && reported_.insert(report).second)
    engine::Debug::LogWarning("Translation could not be formatted, shown as written: " + report);
  return text;
}

}  // namespace game
