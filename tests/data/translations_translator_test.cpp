/*
 * Drives labels in a headless engine and checks the text, font and material the translator gives
 * them. A test sets the language member and then raises LANGUAGE_CHANGED, which makes active
 * labels look their key up again through the installed translations. Those are reached through a
 * pointer in shared installed content, set before each test and cleared after it.
 */
#include <gtest/gtest.h>

#include "core/event_broker.hpp"
#include "data/game_translations.hpp"
#include "data/installed_content.hpp"
#include "data/translator.hpp"
#include "data/translator_manager.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace game {
namespace {

class TranslatorTest : public testing::Test {
 protected:
  void SetUp() override {
    EventBroker::ResetForTests();
    table_["en"] = {{"title", "Settings"}};
    table_["de-DE"] = {{"title", "Einstellungen"}};
    translations_.Install(&table_);
    translations_.SetLanguageSource([this] { return language_; });
    InstalledContent::Current().translations = &translations_;
  }
  void TearDown() override {
    // The translations are a member of the fixture and die with it, so the shared pointer must not
    // outlive the test.
    InstalledContent::Current().translations = nullptr;
    EventBroker::ResetForTests();
  }

  engine::Label* MakeLabel(const std::string& key, bool wave = false, const std::string& material = "DejaVuSans") {
    engine::Engine::BuildScope scope(engine_);
    engine::GameObject* object = engine_.Create("Label");
    auto* label = object->AddComponent<engine::Label>();
    label->SetText("from the scene");
    label->material = material;
    label->font = material;
    auto* translator = object->AddComponent<Translator>();
    // Set after AddComponent but inside the build scope; the tests find the label translated as
    // soon as this function returns, without stepping a frame.
    translator->textString = key;
    translator->wave = wave;
    return label;
  }
  TranslatorManager* MakeManager(std::vector<FontMapper> fonts) {
    engine::Engine::BuildScope scope(engine_);
    auto* manager = engine_.Create("Fonts")->AddComponent<TranslatorManager>();
    manager->_font = std::move(fonts);
    return manager;
  }

  engine::Engine engine_;
  engine::HeadlessRunner runner_{engine_};
  TranslationTable table_;
  GameTranslations translations_;
  std::optional<std::string> language_ = "en";
};

TEST_F(TranslatorTest, ShowsTheKeyInTheCurrentLanguageAndFollowsChanges) {
  engine::Label* label = MakeLabel("title");
  engine::Label* waving = MakeLabel("title", true);
  engine::Label* fontOnly = MakeLabel("");
  EXPECT_EQ(label->text(), "Settings");
  EXPECT_EQ(waving->text(), "<wave>Settings</wave>");
  EXPECT_EQ(fontOnly->text(), "from the scene");

  language_ = "de-DE";
  // Assigning the language above tells nobody; the labels follow on this event.
  EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
  EXPECT_EQ(label->text(), "Einstellungen");
  EXPECT_EQ(fontOnly->text(), "from the scene");
}

TEST_F(TranslatorTest, ADisabledLabelCatchesUpWhenEnabledAgain) {
  engine::Label* label = MakeLabel("title");
  label->gameObject().SetActive(false);
  language_ = "de-DE";
  EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
  EXPECT_EQ(label->text(), "Settings");
  // No second event is raised: becoming active is enough for the label to read the current
  // language.
  label->gameObject().SetActive(true);
  EXPECT_EQ(label->text(), "Einstellungen");
}

TEST_F(TranslatorTest, FontMappingTakesTheFirstCompleteEntryOfTheLanguageAndMaterial) {
  // Both ru-RU entries match the Title material, so the first one has to win.
  MakeManager({{"ru-RU", "Title", "Cyrillic", "CyrillicTitle"},
               {"ru-RU", "Title", "Second", "SecondTitle"},
               {"de-DE", "Title", "", "Incomplete"}});
  engine::Label* label = MakeLabel("title", false, "Title");
  EXPECT_EQ(label->font, "Title");

  struct Case {
    const char* language;
    const char* font;
    const char* material;
  };
  // The order matters: de-DE comes right after ru-RU, so its incomplete entry must bring back the
  // label's own Title font and material, not leave the Cyrillic ones in place.
  for (auto& c : {Case{"ru-RU", "Cyrillic", "CyrillicTitle"}, Case{"de-DE", "Title", "Title"}, Case{"en", "Title", "Title"}}) {
    language_ = c.language;
    EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
    EXPECT_EQ(label->font, c.font) << c.language;
    EXPECT_EQ(label->material, c.material) << c.language;
  }
}

}  // namespace
}  // namespace game
