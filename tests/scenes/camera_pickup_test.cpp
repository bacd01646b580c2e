// The camera and the chainsaw pickup in the game scene as the player gets it: where the pickup
// lies, how it is taken, how the view follows the upgrade screen and a swing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/animation_hash.hpp"
#include "engine/animator.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"
#include "data/installed_content.hpp"
#include "gameplay/chainsaw/chainsaw_controller.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/player/player_controller.hpp"
#include "scenes/camera_builder.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "ui/popups/popup_manager.hpp"
#include "game_scene_run.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using scene_test::GameSceneRun;

// A box on the screen (pixels, y up).
struct Box {
  Vector2 min, max;
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

class CameraAndPickup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.started) << "the start-up did not finish"; }

  engine::Engine& engine() { return *run.engine; }
  game::ChainsawController* pickup() { return game::GameManager::Instance->chainsawController.get(); }
  GameObject* Find(const std::string& path) { return engine().Find(path); }
  engine::Animator* cameraAnimator() { return Find("Camera")->GetComponent<engine::Animator>(); }

  // Where an interface rectangle shows.
  Box ScreenBoxOf(const GameObject& o) {
    Vector3 corners[4];
    o.transform().GetWorldCorners(corners);
    const GameObject* canvas = &o;
    while (canvas->parent() && canvas->parent()->GetComponentInParent<engine::Canvas>()) canvas = canvas->parent();
    const Vector2 a = engine().eventSystem().CanvasWorldToScreen(*canvas, corners[0]);
    const Vector2 b = engine().eventSystem().CanvasWorldToScreen(*canvas, corners[2]);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  // Where a world picture shows through the camera.
  Box ScreenBoxOf(const engine::SpriteRenderer& sprite) {
    const Vector3 at = sprite.transform().position();
    const Vector2 half = sprite.size * 0.5f;
    return {engine().WorldToScreen({at.x - half.x, at.y - half.y, 0}), engine().WorldToScreen({at.x + half.x, at.y + half.y, 0})};
  }
  std::vector<const engine::SpriteRenderer*> HeroAndEnemy() {
    return {Find("Hero")->Find("Body")->GetComponent<engine::SpriteRenderer>(),
            run.enemy()->gameObject().GetComponentInChildren<engine::SpriteRenderer>()};
  }

  GameSceneRun run;
};

TEST_F(CameraAndPickup, ThePickupLiesClearOfTheHeroTheEnemyAndTheButtonsAndIsTakenByATap) {
  ASSERT_NE(pickup(), nullptr) << "the game loop holds the scene's pickup";
  EXPECT_FALSE(pickup()->gameObject().activeSelf()) << "hidden until the loop shows it";
  pickup()->Show();
  run.runner->StepSeconds(0.5);  // it has popped in
  const Box box = ScreenBoxOf(pickup()->gameObject());
  for (const engine::SpriteRenderer* figure : HeroAndEnemy()) {
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(box.Overlaps(ScreenBoxOf(*figure))) << figure->gameObject().name();
  }
  for (engine::Button* button : Find("Canvas")->GetComponentsInChildren<engine::Button>()) {
    if (button->gameObject().name() == "ChainsawButton") continue;
    EXPECT_FALSE(box.Overlaps(ScreenBoxOf(button->gameObject()))) << button->gameObject().name();
  }

  game::PlayerController* hero = Find("Hero")->GetComponent<game::PlayerController>();
  const engine::SpriteRenderer* saw = Find("Hero")->Find("Saw")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(saw->color.a, 0) << "the hero holds the axe";
  ASSERT_TRUE(run.runner->Click("ChainsawCaption"));  // the caption is part of the button
  run.runner->Step(4);
  EXPECT_TRUE(hero->ChainsawRunning());
  EXPECT_EQ(saw->color.a, 1) << "and now the chainsaw";
  EXPECT_TRUE(pickup()->Activated());
  EXPECT_TRUE(pickup()->objectCollected->activeSelf());
  run.runner->StepSeconds(game::InstalledContent::Settings().chainsawDisappearTimer + 0.5);  // its time and its close animation
  EXPECT_FALSE(pickup()->gameObject().activeSelf());
}

TEST_F(CameraAndPickup, TheViewGlidesToKeepTheHeroAndEnemyAboveTheUpgradeSheetAndBackAndTheEnemyPanelMakesWay) {
  game::PopupManager* popups = game::PopupManager::Instance.get();
  ASSERT_TRUE(popups && popups->upgradePopup);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, 0);
  ASSERT_TRUE(run.runner->Click("UpgradeButton"));
  run.runner->Step(8);  // the tap's press and release, then a few frames of the glide
  EXPECT_TRUE(cameraAnimator()->GetBool(game::AnimationHash::Upgrade));
  EXPECT_LT(engine().cameraPosition.y, 0) << "on its way";
  EXPECT_GT(engine().cameraPosition.y, scenes::kUpgradeView.y) << "smoothly, not at once";
  run.runner->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, scenes::kUpgradeView.y);

  const Box sheet = ScreenBoxOf(*popups->upgradePopup->gameObject().Find("Window"));
  for (const engine::SpriteRenderer* figure : HeroAndEnemy()) {
    const Box shown = ScreenBoxOf(*figure);
    EXPECT_GE(shown.min.y, sheet.max.y) << figure->gameObject().name() << " above the sheet";
    EXPECT_LE(shown.max.y, engine().screenSize.y) << figure->gameObject().name() << " on the screen";
  }
  // The enemy panel, fixed on the interface, would lie over the hero in this view.
  const GameObject* panel = Find("Canvas")->Find("EnemyPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->transform().localScale().x, 0) << "the enemy panel made way";

  popups->upgradePopup->Close();
  run.runner->Step(2);
  EXPECT_FALSE(cameraAnimator()->GetBool(game::AnimationHash::Upgrade));
  run.runner->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, 0);
  EXPECT_EQ(panel->transform().localScale().x, 1) << "the enemy panel is back";
}

TEST_F(CameraAndPickup, ASwingsHitShakesTheViewBriefly) {
  run.TapEnemy();
  bool shook = false;
  for (int frame = 0; frame < 20; ++frame) {
    run.runner->Step();
    shook = shook || engine().cameraPosition.x != 0;
  }
  EXPECT_TRUE(shook);
  run.runner->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine().cameraPosition.x, 0);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, 0);
}

}  // namespace
