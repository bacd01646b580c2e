// The tutorial in the game scene of a new player: what its first step leaves on the main screen,
// and its text following a change of language.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/event_broker.hpp"
#include "data/installed_content.hpp"
#include "data/save/save_file.hpp"
#include "scenes/scenes.hpp"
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

// A player at the upgrade step with the upgrade screen open, when the scene goes (a reload, or the
// quit): taking the scene down is no closing of the screen, so the step neither ends nor looks for
// the scene's buttons, which are going too.
TEST(TutorialScene, TakingTheSceneDownDuringTheUpgradeStepLeavesTheTutorialAlone) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "reload");
    static std::atomic<int> counter{0};
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("choptap-tutorial-teardown-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SaveData player;
    player.tutorialStep = {1};
    const std::vector<uint8_t> bytes = SerializeSave(player);
    std::ofstream(folder / "r5.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             std::streamsize(bytes.size()));
    {
      GameSceneRun run(engine::SystemLanguage::English, GameSceneRun::Resume{folder, 0});
      ASSERT_TRUE(run.started);
      run.runner->StepSeconds(1.6);
      ASSERT_EQ(TutorialManager::CurrentStep(), 2);
      ASSERT_TRUE(run.runner->Click("UpgradeButton"));
      run.runner->StepSeconds(1);
      ASSERT_TRUE(run.engine->Find("UpgradePopup")) << "the screen is open";
      if (quit) {
        run.runner.reset();
        run.engine.reset();
      } else {
        run.engine->LoadScene(scenes::GameScene);
        EXPECT_EQ(run.save().tutorialStep, (std::vector<int32_t>{1})) << "the step ended";
      }
      EXPECT_FALSE(run.log.Contains("missing from the scene"));
    }
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
