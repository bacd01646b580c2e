// The games service's screen in the real game scene: once open it lies over the whole main screen,
// like the game's own popups.
#include <gtest/gtest.h>

#include <string>

#include "game_scene_run.hpp"
#include "ui/hud/games_service_screen.hpp"
#include "ui/popups/ui_popup.hpp"

namespace {

TEST(GamesServiceScene, TheOpenScreenLiesOverEveryMainScreenWidget) {
  scene_test::GameSceneRun run;
  ASSERT_TRUE(run.started);
  engine::GameObject* canvas = run.engine->Find("Canvas");
  ASSERT_TRUE(canvas);
  engine::GameObject* screen = canvas->Find("GamesServiceScreen");
  ASSERT_TRUE(screen);
  screen->GetComponent<game::GamesServiceScreen>()->ShowLeaderboards();
  run.runner->Step();

  // The canvas draws its children in order: every one that is not a popup (the currency bar, the
  // side and games-service buttons, the enemy panel, the cauldron, the offers, ...) comes first.
  const int screenIndex = screen->siblingIndex();
  for (size_t i = 0; i < canvas->childCount(); ++i) {
    const engine::GameObject& widget = *canvas->child(i);
    if (&widget == screen || widget.GetComponent<game::UIPopup>()) continue;
    EXPECT_LT(widget.siblingIndex(), screenIndex) << widget.name() << " is drawn over the games service's screen";
  }
}

}  // namespace
