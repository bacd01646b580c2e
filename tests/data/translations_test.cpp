/*
 * Checks how texts are looked up and formatted. The fixture holds a small table and a language
 * that the translations read through a callback, so a test changes language by assigning the
 * member. Without an installed table, or with a key missing from the current language, the key
 * itself serves as the text.
 */
#include <gtest/gtest.h>

#include "data/game_translations.hpp"
#include "engine/log.hpp"

namespace game {
namespace {

class Translations : public testing::Test {
 protected:
  void SetUp() override {
    table_["en"] = {{"hello", "Hello"}, {"lvl", "Level {0}"}, {"broken", "50% {"}, {"two", "{0} and {1}"},
                    {"braces", "{{literal}}"}};
    table_["de-DE"] = {{"hello", "Hallo"}};
    translations_.SetLanguageSource([this] { return language_; });
  }
  TranslationTable table_;
  std::optional<std::string> language_;
  GameTranslations translations_;
};

TEST_F(Translations, BeforeTheTableIsInstalledKeysShowAsThemselves) {
  EXPECT_EQ(translations_.t("hello"), "hello");
  // The key stands in for the text and is still formatted, so {0} becomes 4.
  EXPECT_EQ(translations_.t("Lvl {0}", 4), "Lvl 4");
  EXPECT_EQ(translations_.t(""), "");
  EXPECT_EQ(translations_.TranslateNullable(std::nullopt, {}), std::nullopt);
}

TEST_F(Translations, LooksUpTheCurrentLanguageWithoutFallback) {
  translations_.Install(&table_);
  struct Case {
    std::optional<std::string> language;
    const char* key;
    const char* expected;
  };
  // No language set means English, but a language that lacks a key does not fall back to it: de-DE
  // has no lvl, so the key comes back instead of Level {0}. Doubled braces come out single.
  const Case cases[] = {
      {std::nullopt, "hello", "Hello"}, {"", "hello", "Hello"},     {"de-DE", "hello", "Hallo"},
      {"de-DE", "lvl", "lvl"},          {"xx-XX", "hello", "hello"}, {"en", "missing", "missing"},
      {"en", "", ""},                   {"en", "braces", "{literal}"},
  };
  for (auto& c : cases) {
    language_ = c.language;
    EXPECT_EQ(translations_.t(c.key), c.expected) << c.language.value_or("(null)") << " " << c.key;
  }
  language_ = "en";
  EXPECT_EQ(translations_.t("lvl", 3), "Level 3");
  EXPECT_EQ(translations_.t("two", "a", 2.5f), "a and 2.5");
  EXPECT_EQ(translations_.TranslateNullable(std::nullopt, {}), std::nullopt);
  EXPECT_EQ(translations_.TranslateNullable(std::string("hello"), {}), "Hello");
}

TEST_F(Translations, ATextThatCannotBeFormattedShowsAsWrittenAndIsLoggedOnce) {
  translations_.Install(&table_);
  engine::LogCapture log;
  EXPECT_EQ(translations_.t("broken"), "50% {");
  EXPECT_EQ(translations_.t("broken"), "50% {");
  // The text asks for {1} but gets one argument, so no part of it is filled in, not even {0}.
  EXPECT_EQ(translations_.t("two", 1), "{0} and {1}");
  EXPECT_EQ(translations_.t("unknown {"), "unknown {");
  EXPECT_EQ(log.Count("broken"), 1u);
  EXPECT_EQ(log.Count("two"), 1u);
  EXPECT_EQ(log.Count("unknown {"), 1u);
}

}  // namespace
}  // namespace game
