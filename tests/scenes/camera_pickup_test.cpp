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
#include "ui/hud/ui_notification_number_enemy.hpp"
#include "ui/hud/ui_side_buttons.hpp"
#include "ui/popups/popup_manager.hpp"
#include "game_scene_run.hpp"
#include "screen_box.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using scene_test::Box;
using scene_test::GameSceneRun;

class CameraAndPickup : public ::testing::Test {
 protected:
  // The start-up has already run in the constructor of `run`; a failed ASSERT here keeps the test
  // body from using a scene that was never built.
  void SetUp() override { ASSERT_TRUE(run.started) << "the start-up did not finish"; }

  engine::Engine& engine() { return *run.engine; }
  game::ChainsawController* pickup() { return game::GameManager::Instance->chainsawController.get(); }
  GameObject* Find(const std::string& path) { return engine().Find(path); }
  engine::Animator* cameraAnimator() { return Find("Camera")->GetComponent<engine::Animator>(); }

  // Both overloads give boxes in screen coordinates, so sprites seen through the camera and
  // widgets of the interface can be compared directly. The y axis points up: max.y is a box's top
  // edge.
  Box ScreenBoxOf(const GameObject& o) { return scene_test::ScreenBoxOf(engine(), o); }
  Box ScreenBoxOf(const engine::SpriteRenderer& sprite) { return scene_test::ScreenBoxOf(engine(), sprite); }
  // The enemy is looked up on each call, so the list has the one active at that moment. For the
  // hero it takes only the Body sprite, not the Saw.
  std::vector<const engine::SpriteRenderer*> HeroAndEnemy() {
    return {Find("Hero")->Find("Body")->GetComponent<engine::SpriteRenderer>(),
            run.enemy()->gameObject().GetComponentInChildren<engine::SpriteRenderer>()};
  }

  // Each test gets a fixture of its own, and with it a newly started game and a fresh save.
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
    // This is the one button left out of the check, since the tap on its caption below is what
    // takes the pickup; the other buttons must all be clear of it.
    if (button->gameObject().name() == "ChainsawButton") continue;
    EXPECT_FALSE(box.Overlaps(ScreenBoxOf(button->gameObject()))) << button->gameObject().name();
  }

  game::PlayerController* hero = Find("Hero")->GetComponent<game::PlayerController>();
  const engine::SpriteRenderer* saw = Find("Hero")->Find("Saw")->GetComponent<engine::SpriteRenderer>();
  // The saw's sprite exists all along and is switched by its alpha, 0 while hidden and 1 while in
  // use, so the test reads the color and not the active flag.
  EXPECT_EQ(saw->color.a, 0) << "the hero holds the axe";
  ASSERT_TRUE(run.runner->Click("ChainsawCaption"));  // the caption is part of the button
  // A few frames let the tap's press and release go through before the result is read.
  run.runner->Step(4);
  EXPECT_TRUE(hero->ChainsawRunning());
  EXPECT_EQ(saw->color.a, 1) << "and now the chainsaw";
  EXPECT_TRUE(pickup()->Activated());
  EXPECT_TRUE(pickup()->objectCollected->activeSelf());
  // The wait follows the installed setting, so a changed chainsaw time doesn't break the test; the
  // extra half second is 30 frames.
  run.runner->StepSeconds(game::InstalledContent::Settings().chainsawDisappearTimer + 0.5);  // its time and its close animation
  EXPECT_FALSE(pickup()->gameObject().activeSelf());
}

TEST_F(CameraAndPickup, TheViewGlidesToKeepTheHeroAndEnemyAboveTheUpgradeSheetAndBackAndTheWidgetsOverThemMakeWay) {
  game::PopupManager* popups = game::PopupManager::Instance.get();
  ASSERT_TRUE(popups && popups->upgradePopup);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, 0);
  // The unlock counter and both multiplier bars on show, as after a few kills with bought multipliers.
  game::SaveData& save = run.save();
  save.coinMultiplierCountdown = save.maxCoinMultiplierCountdown = 600;
  save.damageMultiplierCountdown = save.maxDamageMultiplierCountdown = 600;
  game::UINotificationNumberEnemy* counter = Find("SideButtons")->GetComponent<game::UISideButtons>()->notificationEnemy.get();
  counter->Setup(7);
  // The save and the counter were changed directly, so the scene gets two frames to show them
  // before the screen opens.
  run.runner->Step(2);
  const char* const kOverTheFigures[] = {"EnemyPanel", "EnemyUnlockCounter", "CoinsIndicator", "DamageIndicator"};
  // The checks further down dereference Find's result for these names, so a missing widget has to
  // stop the test here.
  for (const char* widget : kOverTheFigures) ASSERT_TRUE(Find(widget)) << widget;
  ASSERT_TRUE(run.runner->Click("UpgradeButton"));
  run.runner->Step(8);  // the tap's press and release, then a few frames of the glide
  EXPECT_TRUE(cameraAnimator()->GetBool(game::AnimationHash::Upgrade));
  // After 8 frames, about 0.13 s, the view must lie strictly between its rest at 0 and the
  // negative kUpgradeView.y. A jump would already be at the end value, and a camera that never
  // moved would still be at 0.
  EXPECT_LT(engine().cameraPosition.y, 0) << "on its way";
  EXPECT_GT(engine().cameraPosition.y, scenes::kUpgradeView.y) << "smoothly, not at once";
  run.runner->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, scenes::kUpgradeView.y);

  const Box sheet = ScreenBoxOf(*popups->upgradePopup->gameObject().Find("Window"));
  for (const engine::SpriteRenderer* figure : HeroAndEnemy()) {
    const Box shown = ScreenBoxOf(*figure);
    // Lowering the camera makes the figures rise on the screen; their bottom edges must reach the
    // top edge of the sheet, and the next check keeps their heads from leaving the screen.
    EXPECT_GE(shown.min.y, sheet.max.y) << figure->gameObject().name() << " above the sheet";
    EXPECT_LE(shown.max.y, engine().screenSize.y) << figure->gameObject().name() << " on the screen";
  }
  // The widgets fixed on the interface would lie over the hero in this view, also the counter that a
  // kill brings back while the screen is open.
  const auto expectClearOfTheFigures = [&] {
    // This goes through all of the hero's sprites, not just the Body that HeroAndEnemy gives, so
    // the tool in his hands has to be clear of the widgets too.
    for (const char* widget : kOverTheFigures)
      for (const engine::SpriteRenderer* figure : Find("Hero")->GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_FALSE(ScreenBoxOf(*Find(widget)).Overlaps(ScreenBoxOf(*figure)))
            << widget << " over the hero's " << figure->gameObject().name();
  };
  expectClearOfTheFigures();
  // Hiding the counter and setting it up again stands in for a kill: showing it anew must not
  // bring it back over the hero while the screen is open.
  counter->Hide();
  counter->Setup(6);
  run.runner->Step(2);
  expectClearOfTheFigures();
  const GameObject* panel = Find("Canvas")->Find("EnemyPanel");

  popups->upgradePopup->Close();
  // The animator's flag falls within two frames, while the view needs the half second after it to
  // glide back to 0.
  run.runner->Step(2);
  EXPECT_FALSE(cameraAnimator()->GetBool(game::AnimationHash::Upgrade));
  run.runner->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, 0);
  // Only the x scale is read: 1 is the panel's full width.
  EXPECT_EQ(panel->transform().localScale().x, 1) << "the enemy panel is back";
  // Being clear of the hero could also mean having no visible area, so the test ends by asking
  // that each widget has a real box again.
  for (const char* widget : kOverTheFigures)
    EXPECT_FALSE(ScreenBoxOf(*Find(widget)).Empty()) << widget << " is back";
}

TEST_F(CameraAndPickup, ASwingsHitShakesTheViewBriefly) {
  run.TapEnemy();
  bool shook = false;
  // The hit lands some time after the tap, so the camera is sampled on each of 20 frames, a third
  // of a second; a single look at the end could miss a shake that had already passed.
  for (int frame = 0; frame < 20; ++frame) {
    run.runner->Step();
    shook = shook || engine().cameraPosition.x != 0;
  }
  EXPECT_TRUE(shook);
  run.runner->StepSeconds(0.5);
  // Both axes must come back to rest, or repeated hits would leave the view off its place.
  EXPECT_FLOAT_EQ(engine().cameraPosition.x, 0);
  EXPECT_FLOAT_EQ(engine().cameraPosition.y, 0);
}

}  // namespace
