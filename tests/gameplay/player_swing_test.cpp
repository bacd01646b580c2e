// The hero on a small scene: which input swings, the automatic swing and its interval, the
// fast-swing streak on the wall clock, shadows for interrupted swings, and the chainsaw mode.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle_scene.hpp"
#include "data/upgrade_helper.hpp"

using namespace game;

namespace {

using battle::BattleScene;
using battle::EnemySpec;
using Specs = std::vector<EnemySpec>;

// A sturdy enemy, so that every swing lands on the same one.
Specs Sturdy() { return Specs{{.hp = 1e9}, {}}; }

struct HeroScene : BattleScene {
  explicit HeroScene(Specs enemies = Sturdy(), double frame = 1.0 / 60) : BattleScene(std::move(enemies), true, frame) {
    Start();
    runner.Step();
  }
  void Press(engine::Vector2 at, int pointer = -1) {
    engine.input().Post({engine::InputEvent::Type::PointerDown, pointer, at, 0, engine::Key::None, {}});
    engine.input().Post({engine::InputEvent::Type::FrameBreak, pointer, at, 0, engine::Key::None, {}});
  }
  // Steps long enough for a swing's hit event to land.
  void Settle() { runner.StepSeconds(0.4); }
  static constexpr engine::Vector2 kField{100, 100};  // away from the button
};

TEST(PlayerSwing, TapsOnTheFieldSwingButNotOnTheInterfaceNorWhileHeld) {
  HeroScene scene;
  scene.runner.Tap(HeroScene::kField);
  scene.Settle();
  EXPECT_EQ(scene.record.chops, 1) << "a mouse click on the field";
  scene.Press(HeroScene::kField);
  scene.runner.StepSeconds(1);
  EXPECT_EQ(scene.record.chops, 2) << "a mouse button held down swings once";
  scene.engine.input().Post({engine::InputEvent::Type::PointerUp, -1, HeroScene::kField, 0, engine::Key::None, {}});

  scene.Press(HeroScene::kField, 0);
  scene.Settle();
  EXPECT_EQ(scene.record.chops, 3) << "a finger that begins";
  scene.runner.StepSeconds(1);
  EXPECT_EQ(scene.record.chops, 3) << "the same finger held down";

  // (Last: the mouse stays over the button afterwards, and a pointer over the interface filters
  // every tap.)
  ASSERT_TRUE(scene.runner.Click("Button"));
  scene.Settle();
  EXPECT_EQ(scene.record.chops, 3) << "a click on a button";
}

TEST(PlayerSwing, AutomaticSwingInterval) {
  struct Case {
    float multiplicator, bonus;
    float expected;
  };
  // Three fitness steps of 1, 2 and 3 give a fitness value of 6.
  const Case cases[] = {{2.f, 0.f, 5.f}, {1.f, 6.f, 5.f}, {0.f, 0.f, std::numeric_limits<float>::infinity()}};
  for (const Case& c : cases) {
    HeroScene scene;
    scene.settings().autoSwingUpgrades = std::vector<float>{1, 2, 3};
    scene.settings().autoSwingMultiplicator = c.multiplicator;
    scene.SetBonus(game::BonusType::AutoSwingIncrease, int(c.bonus));
    game::UpgradeHelper::GetUpgradeForType(scene.save(), game::UpgradeType::Fitness)->levelDiff = 3;
    EventBroker::ExecuteEvent<game::UpgradeType>(EventManagerEnum::UPGRADE, game::UpgradeType::Fitness);
    EXPECT_EQ(scene.hero->AutoChopTime(), c.expected) << c.multiplicator << " " << c.bonus;
  }
}

TEST(PlayerSwing, AutomaticSwingRunsUpToTheCutOff) {
  struct Case {
    float interval;
    double seconds;
    int swings;
  };
  // Frames of 0.25 s: the timer reaches 1 s after four frames and swings on the fifth.
  const Case cases[] = {{1.f, 10, 8}, {60.5f, 61, 1}, {60.6f, 70, 0}};
  for (const Case& c : cases) {
    HeroScene scene(Sturdy(), 0.25);
    scene.hero->_autoChopTime = c.interval;
    scene.record.chops = 0;
    scene.runner.StepSeconds(c.seconds);
    EXPECT_EQ(scene.record.chops, c.swings) << "interval " << c.interval;
  }
}

TEST(PlayerSwing, StreakOfQuickSwingsSpeedsUpAndAPauseEndsIt) {
  HeroScene scene;
  auto tapAfter = [&scene](double gapSeconds) {
    scene.runner.wallClock()->Advance(gapSeconds);
    scene.runner.Tap(HeroScene::kField);
    scene.runner.Step(2);
  };
  tapAfter(10);  // after a pause
  for (int i = 2; i <= 13; ++i) tapAfter(0.4);
  EXPECT_EQ(scene.hero->ChopMode(), 0) << "12 gaps make 4800 ms";
  tapAfter(0.4);
  EXPECT_EQ(scene.hero->ChopMode(), 1) << "the 14th swing brings 5200 ms";
  EXPECT_TRUE(scene.heroAnimator->GetBool(AnimationHash::FastChop));
  for (int i = 0; i < 12; ++i) tapAfter(0.4);
  EXPECT_EQ(scene.hero->ChopMode(), 1);
  tapAfter(0.4);
  EXPECT_EQ(scene.hero->ChopMode(), 2);
  EXPECT_TRUE(scene.heroAnimator->GetBool(AnimationHash::FastChop2));

  scene.runner.wallClock()->Advance(0.6);
  scene.runner.Step();
  EXPECT_EQ(scene.hero->ChopMode(), 0) << "a 600 ms pause";
  EXPECT_FALSE(scene.heroAnimator->GetBool(AnimationHash::FastChop));
  EXPECT_FALSE(scene.heroAnimator->GetBool(AnimationHash::FastChop2));
}

TEST(PlayerSwing, AutomaticSwingsAdvanceTheStreakLikeTaps) {
  HeroScene scene(Sturdy(), 0.1);
  scene.hero->_autoChopTime = 0.25f;  // a swing every fourth frame of 0.1 s
  for (int i = 0; i < 200; ++i) {
    scene.runner.wallClock()->Advance(0.1);
    scene.runner.Step();
  }
  EXPECT_EQ(scene.hero->ChopMode(), 2);
}

TEST(PlayerSwing, InterruptedSwingSendsAShadowFromItsProgress) {
  HeroScene scene;
  scene.runner.Tap(HeroScene::kField);
  scene.runner.StepSeconds(0.15);  // half of the 0.3 s swing
  scene.runner.Tap(HeroScene::kField);
  scene.runner.Step();
  game::ShadowController& shadow = *scene.looks->shadows[0];
  ASSERT_TRUE(shadow.IsActive());
  EXPECT_NEAR(shadow.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.1f);

  scene.runner.StepSeconds(1);  // the swing ends
  EXPECT_FALSE(scene.hero->Chopping());
  scene.runner.Tap(HeroScene::kField);
  scene.runner.Step(2);
  EXPECT_FALSE(shadow.IsActive()) << "the shadow hides at its swing's end";
  EXPECT_FALSE(scene.looks->shadows[1]->IsActive()) << "no shadow after the swing's end";
}

TEST(PlayerSwing, ChainsawReplacesTheInputForItsTime) {
  HeroScene scene(Specs{{.hp = 5, .reward = 1}, {}});
  scene.settings().chainsawDestroysEnemyTime = 0.3f;
  scene.settings().chainsawTimer = 2;
  scene.save().coinMultiplierCountdown = 5;
  scene.save().allowSound = true;
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_ACTIVATED);
  EXPECT_TRUE(scene.hero->ChainsawRunning());
  EXPECT_FALSE(scene.hero->axe->gameObject().activeSelf());
  EXPECT_TRUE(scene.heroAnimator->GetBool(AnimationHash::Chainsaw));
  scene.hero->coinsIndicator->Hide();

  for (int i = 0; i < 5; ++i) {
    scene.runner.Tap(HeroScene::kField);
    scene.runner.StepSeconds(0.1);
  }
  scene.runner.StepSeconds(1.55);
  // Hits at 0.3, 0.6 ... 1.8 s; the next enemy comes 0.3 s after each kill, so every other hit
  // lands on a fallen enemy.
  EXPECT_GE(scene.record.chops, 5);
  EXPECT_EQ(scene.record.deactivated, 1);
  EXPECT_FALSE(scene.hero->ChainsawRunning());
  EXPECT_TRUE(scene.hero->axe->gameObject().activeSelf());
  EXPECT_EQ(scene.record.Count("chainsaw_start"), 1);
  EXPECT_EQ(scene.record.Count("chainsaw_stop"), 1);
  EXPECT_EQ(scene.record.Count("Axe_whoosh"), 0) << "taps did not swing";
  EXPECT_TRUE(scene.hero->coinsIndicator->gameObject().activeSelf()) << "the indicators keep showing";
  EXPECT_TRUE(scene.save().enemiesDefeatedData.front().amount == 0) << "chainsaw kills unlock nothing";
  EXPECT_GT(scene.save().softAmount, 0);
}

TEST(PlayerSwing, ChainsawWithAZeroWaitHitsOnceAFrame) {
  HeroScene scene;
  scene.settings().chainsawDestroysEnemyTime = 0;
  scene.settings().chainsawTimer = 1;
  scene.record.chops = 0;
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_ACTIVATED);
  scene.runner.Step(10);
  EXPECT_EQ(scene.record.chops, 10);
}

}  // namespace
