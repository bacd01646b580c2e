// The map in the real game: its side button opens it on the level played; choosing the level being
// played only closes it, and choosing another level reached plays that level and writes the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/config.hpp"
#include "scenes/game_scene_run.hpp"
#include "screens/map/ui_popup_map.hpp"
#include "ui/popups/popup_manager.hpp"

namespace {

std::string SaveFileOf(const scene_test::GameSceneRun& run) {
  std::ifstream in(run.folder / game::Config::savedata_file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MapScene, TheCurrentLevelOnlyClosesTheMapAndAnotherLevelReachedIsPlayedAndSaved) {
  scene_test::GameSceneRun run;
  run.save().level = 2;
  game::UIPopupMap& map = *game::PopupManager::Instance->mapPopup.get();
  const game::EnemyController* before = run.enemy();
  const std::string saved = SaveFileOf(run);

  ASSERT_TRUE(run.runner->Click("MapButton"));
  run.runner->StepSeconds(0.5);
  ASSERT_TRUE(map.IsOpen());
  ASSERT_TRUE(run.runner->Click("MapLevelButton1"));
  run.runner->StepSeconds(0.5);
  EXPECT_FALSE(map.IsOpen());
  EXPECT_EQ(run.enemy(), before) << "the enemies are not made again";
  EXPECT_EQ(SaveFileOf(run), saved) << "nothing is written";

  ASSERT_TRUE(run.runner->Click("MapButton"));
  run.runner->StepSeconds(0.5);
  ASSERT_TRUE(run.runner->Click("MapLevelButton3"));
  run.runner->StepSeconds(0.5);
  EXPECT_FALSE(map.IsOpen());
  EXPECT_EQ(run.save().curLevel, 2);
  ASSERT_TRUE(run.enemy());
  EXPECT_EQ(run.enemy()->Level(), 2);
  const std::string written = SaveFileOf(run);
  std::optional<game::SaveData> decoded =
      game::DecodeSave(std::span(reinterpret_cast<const uint8_t*>(written.data()), written.size()));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->curLevel, 2);
}

}  // namespace
