// A fallen enemy's chips: they fly while their burst plays and are gone once it has ended, long
// before the enemy manager removes the burst itself.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "scenes/enemy_builder.hpp"

namespace {

TEST(EnemyChips, AreFreedWhenTheirBurstEnds) {
  engine::Engine engine;
  const scenes::EnemyLook& look = scenes::EnemyLooks().front();
  const engine::Sprite picture = engine.resources().LoadSprite("Images/Enemies/" + std::string(look.picture));
  engine::GameObject* burst = engine.Instantiate(scenes::DestroyParticleTemplate(look, picture));
  const engine::Ref<engine::GameObject> kept(burst);
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine.Step(1.0 / 60);
  };
  run(0.4);
  ASSERT_GT(burst->childCount(), 0u);
  const engine::Vector3 flying = burst->child(0)->transform().localPosition();
  EXPECT_GT(std::abs(flying.x) + std::abs(flying.y), 0.1f) << "mid-burst the chips are on their way";
  run(0.5);
  ASSERT_TRUE(kept.get()) << "the burst stays for the enemy manager to remove";
  EXPECT_EQ(burst->childCount(), 0u);
}

}  // namespace
