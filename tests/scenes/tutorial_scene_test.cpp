// The tutorial in the game scene of a new player: what its first step leaves on the main screen,
// and its text following a change of language.
#include <gtest/gtest.h>

#include <string>

#include "core/event_broker.hpp"
#include "data/installed_content.hpp"
#include "engine/ui/widgets.hpp"
#include "scenes/game_scene_run.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace {

using namespace game;
using scene_test::GameSceneRun;

TEST(TutorialScene, TheFirstStepLeavesOnlyChoppingAndFollowsALanguageChange) {
  GameSceneRun run(engine::SystemLanguage::English, std::nullopt, /*withTutorial=*/true);
  ASSERT_TRUE(run.started);
  run.runner->StepSeconds(1.6);
  TutorialManager& tutorial = *TutorialManager::Instance;
  ASSERT_EQ(tutorial.CurStep(), 1);
  for (const char* button : {"MapButton", "SettingsButton", "ShopButton", "UpgradeButton", "ForgeButton",
                             "CustomizeButton", "TopShopButton"})
    EXPECT_FALSE(run.engine->Find(button)) << button << " is on show";
  const engine::GameObject* widget = run.engine->Find("Cauldron");
  const engine::GameObject* cauldron = widget ? widget->Find("CauldronButton") : nullptr;
  ASSERT_TRUE(cauldron);
  EXPECT_FALSE(cauldron->GetComponent<engine::Button>()->interactable) << "a full cauldron would lead off";

  const engine::Label& bubble = *tutorial.tutorialController->descriptionGrolmSpeaks;
  const std::string english = bubble.text();
  run.save().currentLanguage = "de-DE";
  EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
  EXPECT_EQ(bubble.text(), english);  // the hero hands it over a frame later
  run.runner->Step(2);
  EXPECT_EQ(bubble.text(), InstalledContent::Translations().t("tut.tap_more_times"));
  EXPECT_NE(bubble.text(), english);
  EXPECT_TRUE(tutorial.tutorialController->descriptionGrolmSpeaksObject->activeInHierarchy());
}

}  // namespace
