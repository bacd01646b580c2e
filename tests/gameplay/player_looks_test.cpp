// The hero's looks: the axe picture chosen for a damage value from the content's thresholds, a
// picture number the scene has no picture for, and the shadows that finish interrupted swings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_scene.hpp"

using namespace game;

namespace {

using battle::BattleScene;
using Axes = std::vector<AxeData>;

struct LooksScene : BattleScene {
  LooksScene() : BattleScene({{.hp = 1e9}, {}}, true) {
    Start();
    runner.Step();
  }
  engine::Sprite Picture(int number) const { return looks->axes[size_t(number)]; }
  int ActiveShadows() const {
    int n = 0;
    for (const auto& shadow : looks->shadows) n += shadow->IsActive();
    return n;
  }
  static constexpr engine::Vector2 kField{100, 100};  // away from the interface button
};

TEST(PlayerLooks, AxePictureForDamage) {
  struct Case {
    Axes axes;
    double damage;
    int picture;
  };
  const Axes thresholds{{1000, 2}, {0, 0}, {100, 1}};  // in no particular order
  const Case cases[] = {
      {thresholds, 99.9, 0},
      {thresholds, 100, 1},
      {thresholds, 999.99, 1},
      {thresholds, 5000, 2},
      {Axes{{50, 1}, {100, 2}}, 10, 0},   // below every threshold: the first picture
      {Axes{{50, 2}, {50, 1}}, 60, 2},    // equal thresholds: the content's first one
      {Axes{}, 1e6, 0},                   // no thresholds at all
  };
  LooksScene scene;
  for (const Case& c : cases) {
    scene.settings().axes = c.axes;
    EXPECT_EQ(scene.looks->GetAxe(c.damage), scene.Picture(c.picture)) << "damage " << c.damage;
  }
}

TEST(PlayerLooks, PictureNumberWithoutPictureKeepsTheShownAxe) {
  LooksScene scene;
  scene.settings().axes = Axes{{0, 0}, {100, 7}, {200, -1}};
  scene.save().axeDamageV2 = 50;
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
  ASSERT_EQ(scene.hero->axe->sprite, scene.Picture(0));
  ASSERT_EQ(scene.looks->shadows[1]->axe->sprite, scene.Picture(0));

  for (double damage : {150.0, 250.0}) {
    scene.log.Clear();
    EXPECT_EQ(scene.looks->GetAxe(damage), nullptr);
    EXPECT_FALSE(scene.log.entries().empty()) << "the miss is logged";
    scene.save().axeDamageV2 = damage;
    EventBroker::ExecuteEvent(EventManagerEnum::FORGE_SUCCESS);
    EXPECT_EQ(scene.hero->axe->sprite, scene.Picture(0)) << damage;
    EXPECT_EQ(scene.looks->shadows[0]->axe->sprite, scene.Picture(0)) << damage;
  }

  scene.looks->axes.clear();
  EXPECT_EQ(scene.looks->GetAxe(0), nullptr) << "no pictures at all";
}

TEST(PlayerLooks, ForgeChangesTheHeroAndEveryShadowTogether) {
  LooksScene scene;
  scene.settings().axes = Axes{{0, 0}, {100, 1}, {1000, 2}};
  scene.save().axeDamageV2 = 1500;
  EventBroker::ExecuteEvent(EventManagerEnum::FORGE_SUCCESS);
  EXPECT_EQ(scene.hero->axe->sprite, scene.Picture(2));
  for (const auto& shadow : scene.looks->shadows) EXPECT_EQ(shadow->axe->sprite, scene.Picture(2));
}

// The swing lasts 0.3 s with its impact halfway. A second tap restarts the hero's swing and hands
// the first to a shadow, which hits only if the impact is still ahead of it.
TEST(PlayerLooks, ShadowFinishesAnInterruptedSwing) {
  struct Case {
    double interruptAfter;
    int shadowHits;
  };
  for (const Case c : {Case{0.05, 1}, Case{0.25, 0}}) {
    LooksScene scene;
    scene.runner.Tap(LooksScene::kField);
    scene.runner.StepSeconds(c.interruptAfter);
    const int before = scene.record.chops;
    scene.runner.Tap(LooksScene::kField);
    scene.runner.Step();
    EXPECT_EQ(scene.ActiveShadows(), 1) << c.interruptAfter;
    scene.runner.StepSeconds(0.5);
    EXPECT_EQ(scene.record.chops, before + 1 + c.shadowHits) << "interrupted after " << c.interruptAfter;
    EXPECT_EQ(scene.ActiveShadows(), 0) << "the shadow is free again";
  }
}

TEST(PlayerLooks, WithTwoShadowsTheThirdInterruptedSwingIsLost) {
  LooksScene scene;
  for (int tap = 0; tap < 4; ++tap) {
    scene.runner.Tap(LooksScene::kField);
    scene.runner.StepSeconds(0.03);  // every swing cut off well before its impact
  }
  EXPECT_EQ(scene.ActiveShadows(), 2);
  scene.runner.StepSeconds(0.5);
  EXPECT_EQ(scene.record.chops, 3) << "two shadows and the last swing hit; the third cut-off swing does not";
}

TEST(PlayerLooks, ShadowHandedTheSwingsEndFreesItself) {
  LooksScene scene;
  scene.looks->PlayShadow(1.7f);  // a looping fast swing reports times past 1
  scene.runner.Step(2);
  EXPECT_EQ(scene.ActiveShadows(), 0);
  EXPECT_EQ(scene.record.chops, 0);
}

}  // namespace
