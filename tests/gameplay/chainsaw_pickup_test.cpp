// The chainsaw pickup with the hero and the game loop: a taken chainsaw runs the hero's mode and the
// loop waits for its end; a pickup left alone reports itself closed at the end of its animation.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/battle_scene.hpp"
#include "gameplay/chainsaw/chainsaw_controller.hpp"

using battle::BattleScene;
using battle::EnemySpec;
using game::EventBroker;
using game::EventManagerEnum;

namespace {

constexpr float kCloseSeconds = 0.5f;

std::shared_ptr<const engine::AnimatorController> PickupAnimator() {
  static auto controller = [] {
    engine::AnimatorBuilder b("Pickup");
    b.Trigger("Close");
    b.State("Appear", 0.2f);
    b.State("Idle", 1.f, true);
    b.State("Closing", kCloseSeconds).Event(1.f, "Hide");
    b.Transition("Appear", "Idle").AtEnd();
    b.Transition(engine::AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
    return b.Build();
  }();
  return controller;
}

struct Counts {
  int activated = 0, closed = 0;
  void OnActivated() { ++activated; }
  void OnClosed() { ++closed; }
};

// The battle scene with its hero, the loop's timer set to a one-second wait, and the pickup.
struct PickupScene {
  PickupScene() {
    {
      engine::Engine::BuildScope build(scene.engine);
      engine::GameObject* root = scene.engine.Create("ChainsawPickup");
      pickup = root->AddComponent<game::ChainsawController>();
      auto* animator = root->AddComponent<engine::Animator>();
      animator->SetController(PickupAnimator());
      pickup->animator = animator;
      pickup->objectChainsaw = scene.engine.Create("Chainsaw", root);
      pickup->objectCollected = scene.engine.Create("Collected", root);
      root->SetActive(false);
      scene.gameLoop->chainsawController = pickup;
    }
    scene.settings().chainsawAppearTimer = std::vector<float>{1, 1};
    scene.settings().chainsawDisappearTimer = 2;
    scene.settings().chainsawTimer = 4;
    scene.settings().chainsawDestroysEnemyTime = 0.3f;
    using EB = EventBroker;
    EB::RegisterEvent(EventManagerEnum::CHAINSAW_ACTIVATED, EB::EventCallback<>::Of<&Counts::OnActivated>(&counts));
    EB::RegisterEvent(EventManagerEnum::CHAINSAW_CLOSED, EB::EventCallback<>::Of<&Counts::OnClosed>(&counts));
    scene.Start();
    EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
  }

  bool Shown() const { return pickup->gameObject().activeSelf(); }
  bool ShowsTheChainsaw() const {
    return Shown() && pickup->objectChainsaw->activeSelf() && !pickup->objectCollected->activeSelf();
  }
  bool ShowsItCollected() const {
    return Shown() && !pickup->objectChainsaw->activeSelf() && pickup->objectCollected->activeSelf();
  }
  bool HealthBarShown() const { return scene.healthBar->gameObject().activeSelf(); }

  Counts counts;  // before the scene: the hub's listeners go with the scene
  BattleScene scene{std::vector<EnemySpec>(2), true, 0.05};
  game::ChainsawController* pickup = nullptr;
};

TEST(ChainsawPickup, ATakenChainsawRunsTheHeroModeAndTheLoopWaitsForItsEnd) {
  PickupScene s;
  s.scene.runner.StepSeconds(0.9);
  EXPECT_FALSE(s.Shown());
  s.scene.runner.StepSeconds(0.2);  // t = 1.1: the loop's wait is over
  ASSERT_TRUE(s.ShowsTheChainsaw());

  s.pickup->Activate();
  s.pickup->Activate();  // a second tap on the same showing
  EXPECT_EQ(s.counts.activated, 1);
  EXPECT_TRUE(s.ShowsItCollected());
  EXPECT_TRUE(s.scene.hero->ChainsawRunning());
  EXPECT_FALSE(s.HealthBarShown());

  // Shown at 1.0, so the close starts at 3.0 and its animation ends at 3.5, taken or not.
  s.scene.runner.StepSeconds(2.1);  // t = 3.2
  EXPECT_TRUE(s.ShowsItCollected()) << "the collected picture stays while the pickup closes";
  s.scene.runner.StepSeconds(0.45);  // t = 3.65
  EXPECT_FALSE(s.Shown());
  EXPECT_EQ(s.counts.closed, 0) << "a taken chainsaw is not reported as closed";
  EXPECT_EQ(s.scene.record.deactivated, 0);
  EXPECT_TRUE(s.scene.hero->ChainsawRunning());

  s.scene.runner.StepSeconds(1.5);  // t = 5.15: the mode, taken at 1.1, has run its 4 s
  EXPECT_EQ(s.scene.record.deactivated, 1);
  EXPECT_FALSE(s.scene.hero->ChainsawRunning());
  EXPECT_TRUE(s.HealthBarShown());
  EXPECT_GT(s.scene.save().softAmount, 0) << "the chainsaw's hits killed and paid";
  EXPECT_FALSE(s.Shown());
  s.scene.runner.StepSeconds(1.0);  // the loop's next wait
  EXPECT_TRUE(s.ShowsTheChainsaw()) << "a new showing starts untaken";
  s.pickup->Activate();
  EXPECT_EQ(s.counts.activated, 2);
}

TEST(ChainsawPickup, APickupLeftAloneReportsItselfClosedOnceAtTheEndOfItsCloseAnimation) {
  PickupScene s;
  s.scene.runner.StepSeconds(1.1);
  ASSERT_TRUE(s.ShowsTheChainsaw());
  s.scene.runner.StepSeconds(2.2);  // t = 3.3: closing
  EXPECT_TRUE(s.Shown());
  EXPECT_EQ(s.counts.closed, 0) << "not when the timer runs out, only when the animation ends";
  s.scene.runner.StepSeconds(0.3);  // t = 3.6
  EXPECT_FALSE(s.Shown());
  EXPECT_EQ(s.counts.closed, 1);
  EXPECT_EQ(s.counts.activated, 0);
  EXPECT_FALSE(s.scene.hero->ChainsawRunning());

  s.scene.runner.StepSeconds(1.0);  // the loop waits again and shows the next one
  EXPECT_TRUE(s.ShowsTheChainsaw());
  EXPECT_EQ(s.counts.closed, 1);
}

// A chainsaw run shorter than the pickup's time: the next showing comes while the last one is still
// closing, and gets its whole time and animation of its own.
TEST(ChainsawPickup, AShowingOverOneStillClosingStartsAfresh) {
  PickupScene s;
  s.scene.settings().chainsawTimer = 1;
  s.scene.runner.StepSeconds(1.05);
  ASSERT_TRUE(s.Shown());
  s.pickup->Activate();  // t = 1.05: the run ends at 2.05, the next showing comes at 3.05
  s.scene.runner.StepSeconds(2.05);  // t = 3.1: the first showing began to close at 3.0
  EXPECT_TRUE(s.ShowsTheChainsaw());
  s.scene.runner.StepSeconds(0.6);  // t = 3.7: past the first showing's end
  EXPECT_TRUE(s.ShowsTheChainsaw());
  EXPECT_EQ(s.counts.closed, 0);
  s.scene.runner.StepSeconds(1.9);  // t = 5.6: its own 2 s and close animation are over
  EXPECT_FALSE(s.Shown());
  EXPECT_EQ(s.counts.closed, 1);
}

}  // namespace
