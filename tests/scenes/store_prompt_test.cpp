// The local store's buy sheet: its question names the pack, what it costs and the gems it gives,
// the count written as the shop's cells write it (its spaces no-break ones, kept to its word).
#include <gtest/gtest.h>

#include <string>

#include "app/store_prompt.hpp"
#include "engine/ui/widgets.hpp"
#include "game_scene_run.hpp"

namespace {

using engine::SystemLanguage;
using scene_test::GameSceneRun;

std::string TextOf(const GameSceneRun& run, const char* name) {
  engine::GameObject* label = run.engine->Find(name);
  EXPECT_TRUE(label) << name;
  return label ? label->GetComponent<engine::Label>()->text() : "";
}

// The sheet's question, its buy and its cancel texts, asked with the desktop in `language` and the
// player's choice in the settings `chosen` (none: the game's first language, the desktop's).
struct Sheet {
  std::string question, buy, cancel;
};
Sheet SheetFor(SystemLanguage language, const std::string& productId, const char* chosen = nullptr) {
  GameSceneRun run(language);
  EXPECT_TRUE(run.started);
  app::StorePrompt* prompt = app::StorePrompt::Create(*run.engine, false);
  if (chosen) run.save().currentLanguage = chosen;
  prompt->Ask(productId, "$1.99", [](bool) {});
  Sheet sheet{TextOf(run, "StorePromptQuestion"), TextOf(run, "BuyText"), TextOf(run, "CancelText")};
  prompt->Reply(false);
  return sheet;
}
std::string QuestionFor(SystemLanguage language, const std::string& productId) {
  return SheetFor(language, productId).question;
}

TEST(StorePrompt, TheQuestionNamesThePacksGemsAsItsCellDoes) {
  const struct {
    SystemLanguage language;
    const char* question;
  } cases[] = {
      {SystemLanguage::English, "Buy Chest of Gems (1\u00A0200\u00A0gems) for $1.99?"},
      {SystemLanguage::German, "Truhe voller Edelsteine (1\u00A0200\u00A0Edelsteine) für $1.99 kaufen?"},
      {SystemLanguage::Russian, "Купить «Сундук самоцветов» (самоцветов:\u00A01\u00A0200) за $1.99?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.language));
    EXPECT_EQ(QuestionFor(c.language, "com.choptap.gems_chest"), c.question);
  }
}

// The sheet speaks the language chosen in the settings, not the desktop's (nor --lang's).
TEST(StorePrompt, TheSheetSpeaksTheLanguageChosenInTheGame) {
  const Sheet french = SheetFor(SystemLanguage::English, "com.choptap.gems_chest", "fr-FR");
  EXPECT_EQ(french.question, "Acheter Coffre de gemmes (1\u00A0200\u00A0gemmes) pour $1.99 ?");
  EXPECT_EQ(french.buy, "Acheter");
  EXPECT_EQ(french.cancel, "Annuler");
  const Sheet english = SheetFor(SystemLanguage::French, "com.choptap.gems_chest", "en");
  EXPECT_EQ(english.question, "Buy Chest of Gems (1\u00A0200\u00A0gems) for $1.99?");
  EXPECT_EQ(english.buy, "Buy");
  EXPECT_EQ(english.cancel, "Cancel");
}

}  // namespace
