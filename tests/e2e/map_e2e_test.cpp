// The real program, headless, on a prepared save: a script travels on the map to an earlier level
// and tries one not reached, and the save the run leaves holds the earlier level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/prepared_save.hpp"

namespace {

TEST(MapE2e, AScriptedRunTravelsToALevelReachedAndNotToALockedOne) {
  const e2e::DataFolder data("map");
  const std::filesystem::path& folder = data.path;
  ASSERT_EQ(data.Run("--frames 60"), 0) << e2e::ReadFile(folder / "out.log");
  auto save = e2e::SaveIn(folder);
  ASSERT_TRUE(save.has_value());
  e2e::FinishTheTutorial(*save);
  save->level = 2;  // "Lvl 3" reached and played
  save->curLevel = 2;
  e2e::WriteSave(folder, *save);

  // The locked "Lvl 5" leaves the map open, so the click on "Lvl 2" still finds its button.
  std::ofstream(folder / "map.txt") << "wait 1\nclick MapButton\nwait 1\nclick MapLevelButton5\nwait 0.5\n"
                                       "click MapLevelButton2\nwait 1\nquit\n";
  ASSERT_EQ(data.Run("--seed 3 --script '" + (folder / "map.txt").string() + "'"), 0)
      << e2e::ReadFile(folder / "out.log");

  save = e2e::SaveIn(folder);
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(save->curLevel, 1);
  EXPECT_EQ(save->level, 2);
}

}  // namespace
