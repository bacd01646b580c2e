#pragma once
// The translation table and its lookup `t`. Every text shown through `t` is a composite format and
// is formatted even without arguments. A text that cannot be formatted (a lone brace, an item
// beyond the arguments) is shown unformatted and logged once; `t` never throws.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/content_records.hpp"
#include "data/format_arg.hpp"

namespace game {

class GameTranslations {
 public:
  // Gives the player's current language code; null or empty counts as "en".
  using LanguageSource = std::function<std::optional<std::string>()>;

  // The table in use is the content's own, not a copy: it must outlive this object's use of it.
  // Null until start-up installs it.
  const TranslationTable* translations = nullptr;

  void Install(const TranslationTable* table) { translations = table; }
  void SetLanguageSource(LanguageSource source) { languageSource_ = std::move(source); }
  // The language code as the player's save stores it (may be null or empty).
  std::optional<std::string> StoredLanguage() const { return languageSource_ ? languageSource_() : std::nullopt; }
  // The language texts are looked up in: the stored one, "en" when that is null or empty.
  std::string CurrentLanguage() const;

  template <class... Args>
  std::string t(std::string_view key, Args&&... args) const {
    const FormatArg list[] = {FormatArg(std::forward<Args>(args))..., FormatArg(false)};
    return Translate(key, std::span<const FormatArg>(list, sizeof...(Args)));
  }
  std::string Translate(std::string_view key, std::span<const FormatArg> args) const;
  // The lookup for a key that may be null: a null key gives null.
  std::optional<std::string> TranslateNullable(const std::optional<std::string>& key, std::span<const FormatArg> args) const;

 private:
  std::string FormatOrShowAsIs(std::string_view key, const std::string& text, std::span<const FormatArg> args) const;

  static constexpr std::size_t kMaxReportedTexts = 1024;
  LanguageSource languageSource_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace game
