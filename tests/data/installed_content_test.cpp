// The record of the content in use: what its readers get before anything is installed, with a
// document that lacks settings, and once content and translations are installed.
#include "data/installed_content.hpp"

#include <gtest/gtest.h>

namespace {

using game::InstalledContent;

// The current record outlives a test and holds plain pointers, which the tests aim at local
// objects. Clearing it before each test gives a known start; clearing it afterwards keeps it from
// pointing at objects that are gone.
class InstalledContentTest : public ::testing::Test {
 protected:
  void SetUp() override { InstalledContent::Current() = {}; }
  void TearDown() override { InstalledContent::Current() = {}; }
};

// With nothing installed, the translation of a key is the key itself.
TEST_F(InstalledContentTest, WithoutContentOrSettingsReadersGetTheDefaults) {
  EXPECT_EQ(InstalledContent::Data(), nullptr);
  EXPECT_EQ(InstalledContent::Settings().chainsawTimer, 10);
  EXPECT_EQ(InstalledContent::Translations().t("forge.failure_header"), "forge.failure_header");

  // Content is present but has no settings: Data() now points into it, while Settings() still
  // falls back to the defaults.
  game::GameMasterData noSettings;
  noSettings.gameData.emplace();
  InstalledContent::Current().content = &noSettings;
  EXPECT_EQ(InstalledContent::Data(), &*noSettings.gameData);
  EXPECT_EQ(InstalledContent::Settings().tutorialAxeDamage, 25);
}

TEST_F(InstalledContentTest, InstalledContentAndTranslationsAreWhatReadersGet) {
  game::GameMasterData content;
  content.gameData.emplace().settings.emplace().chainsawTimer = 4;
  game::TranslationTable table;
  table["en"] = {{"forge.failure_header", "Broken"}};
  game::GameTranslations translations;
  translations.Install(&table);
  InstalledContent::Current() = InstalledContent{&content, &translations};

  EXPECT_EQ(InstalledContent::Settings().chainsawTimer, 4);
  // Equal addresses show that readers get the installed settings themselves, not a copy.
  EXPECT_EQ(&InstalledContent::Settings(), &*content.gameData->settings);
  EXPECT_EQ(InstalledContent::Translations().t("forge.failure_header"), "Broken");
}

}  // namespace
