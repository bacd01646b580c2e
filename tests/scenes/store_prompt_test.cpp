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

std::string QuestionFor(SystemLanguage language, const std::string& productId) {
  GameSceneRun run(language);
  EXPECT_TRUE(run.started);
  app::StorePrompt* prompt = app::StorePrompt::Create(*run.engine, false);
  prompt->Ask(productId, "$1.99", [](bool) {});
  engine::GameObject* question = run.engine->Find("StorePromptQuestion");
  EXPECT_TRUE(question);
  const std::string text = question ? question->GetComponent<engine::Label>()->text() : "";
  prompt->Reply(false);
  return text;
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

}  // namespace
