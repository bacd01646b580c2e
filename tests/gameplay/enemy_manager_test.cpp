// The enemy manager on a small scene: kill counters and unlocking across levels, the lifetime
// counters, the tutorial, the pools, the next enemy, and saved or scene indexes out of range.
#include <gtest/gtest.h>

#include <limits>

#include "battle_scene.hpp"
#include "gameplay/enemy/kill_rules.hpp"
#include "support/tutorial_at_step.hpp"

using namespace game;

namespace {

using battle::BattleScene;
using battle::EnemySpec;
using Specs = std::vector<EnemySpec>;
using Counter = game::EnemyDefeatedSaveData;

// Here the rebuild and the first kill are checked separately: the asserts before the kill show
// what Start alone leaves behind, so any later change comes from the kill.
TEST(EnemyManager, FirstKillOnAFreshLevel) {
  BattleScene scene(Specs{{.hp = 5, .destroyToUnlockNext = 3}, {}, {}});
  scene.Start();
  // The rebuild files an empty counter and announces nothing.
  EXPECT_EQ(scene.save().enemiesDefeatedData, (std::vector<Counter>{{0, 0}}));
  EXPECT_TRUE(scene.record.toUnlock.empty());
  EXPECT_EQ(scene.record.enemyChanges, 1);

  scene.KillAndWait();
  EXPECT_EQ(scene.save().enemiesDefeatedData, (std::vector<Counter>{{0, 1}}));
  EXPECT_EQ(scene.save().persistentData->trees, 1);
  EXPECT_EQ(*scene.save().persistentData->enemies, (std::vector<Counter>{{0, 1}}));
  EXPECT_EQ(scene.record.leaderboard, (std::vector<std::pair<std::string, int64_t>>{{"total_trees", 1}}));
  // The pair is the unlock threshold and the kills counted so far, so the first kill against a
  // threshold of 3 reports {3, 1}.
  EXPECT_EQ(scene.record.toUnlock, (std::vector<std::pair<int, int>>{{3, 1}}));
}

TEST(EnemyManager, UnlocksOneLevelAfterAnother) {
  BattleScene scene(Specs{{.hp = 5, .destroyToUnlockNext = 2}, {.hp = 5, .destroyToUnlockNext = 1}, {.hp = 5}});
  scene.Start();
  scene.KillAndWait();
  scene.KillAndWait();
  // The second kill reaches the threshold of 2, so the level rises from 0 to 1. That kill sends
  // the new-enemy notice in place of a progress report, which is why toUnlock still holds only {2,
  // 1} from the first one.
  EXPECT_EQ(scene.save().level, 1);
  EXPECT_EQ(scene.record.newEnemy, std::vector<bool>{false});
  EXPECT_EQ(scene.record.toUnlock, (std::vector<std::pair<int, int>>{{2, 1}}));

  // Unlocking keeps the player where they are; kills there are now on an older level.
  scene.KillAndWait();
  EXPECT_EQ(scene.save().level, 1);
  // The third kill raises the counter to 3 but reports no progress, since level 0 is no longer the
  // highest one unlocked.
  EXPECT_EQ(scene.record.toUnlock.size(), 1u);
  EXPECT_EQ(scene.save().enemiesDefeatedData.front().amount, 3);

  // The map moves the player on; the last enemy of the list unlocks nothing.
  scene.save().curLevel = 1;
  scene.Start();
  scene.KillAndWait();
  EXPECT_EQ(scene.save().level, 2);
  scene.save().curLevel = 2;
  scene.Start();
  scene.KillAndWait();
  scene.KillAndWait();
  EXPECT_EQ(scene.save().level, 2);
  // One notice came for each unlock, 0 to 1 and 1 to 2. The two kills on the last level add none,
  // yet they still count: 3 + 1 + 2 gives the 6 trees below.
  EXPECT_EQ(scene.record.newEnemy.size(), 2u);
  EXPECT_EQ(scene.save().persistentData->trees, 6);
  EXPECT_EQ(*scene.save().persistentData->enemies, (std::vector<Counter>{{0, 3}, {1, 1}, {2, 2}}));
}

TEST(EnemyManager, RebuildOnTheHighestLevelReportsOrUnlocks) {
  {
    BattleScene scene(Specs{{.destroyToUnlockNext = 5}, {}});
    // The counter has to be in the save before Start, because the rebuild compares it with the
    // threshold: 3 of 5 is reported as progress, while 5 of 5 in the next block unlocks at once.
    scene.save().enemiesDefeatedData.push_back({0, 3});
    scene.Start();
    EXPECT_EQ(scene.record.toUnlock, (std::vector<std::pair<int, int>>{{5, 3}}));
    EXPECT_EQ(scene.save().persistentData->trees, 0) << "a rebuild counts no kill";
  }
  {
    BattleScene scene(Specs{{.destroyToUnlockNext = 5}, {}});
    scene.save().enemiesDefeatedData.push_back({0, 5});
    scene.Start();
    EXPECT_EQ(scene.save().level, 1);
    EXPECT_EQ(scene.record.newEnemy, std::vector<bool>{false});
  }
  {
    SCOPED_TRACE("a disabled next enemy keeps the level locked");
    BattleScene scene(Specs{{.destroyToUnlockNext = 5}, {.enabled = false}});
    // Nine kills are well past the threshold of 5, so only the disabled enemy can hold the level
    // back. Neither an unlock nor a progress report is sent.
    scene.save().enemiesDefeatedData.push_back({0, 9});
    scene.Start();
    EXPECT_EQ(scene.save().level, 0);
    EXPECT_TRUE(scene.record.newEnemy.empty());
    EXPECT_TRUE(scene.record.toUnlock.empty());
  }
}

TEST(EnemyManager, TutorialCountsNothingUntilItsLastStep) {
  BattleScene scene(Specs{{.hp = 5, .destroyToUnlockNext = 3}, {}});
  game::TutorialManager& tutorial = *test_support::AddTutorialManager(scene.engine);
  // The step starts before the scene does, so tutorial mode already covers the rebuild. That is
  // why not even the empty counter is filed, unlike on a fresh level.
  test_support::StartTutorialStep(tutorial, 1);
  scene.Start();
  scene.KillAndWait();
  EXPECT_TRUE(scene.save().enemiesDefeatedData.empty());
  EXPECT_EQ(scene.save().persistentData->trees, 0);
  // The farewell step ends the tutorial mode and counts one kill on the first level.
  tutorial.GoodLuckCallback(true);
  EXPECT_FALSE(tutorial.TutorialMode());
  // One counted kill is enough here, although the spec asks for 3.
  EXPECT_EQ(scene.save().level, 1);
  EXPECT_EQ(scene.save().persistentData->trees, 1);
}

TEST(EnemyManager, FullKillCounterStopsWithoutOverflow) {
  BattleScene scene(Specs{{.hp = 5}, {}});
  scene.save().enemiesDefeatedData.push_back({0, std::numeric_limits<int32_t>::max()});
  scene.Start();  // the full counter unlocks the next level at once
  // Dropping the notice sent by the rebuild leaves the last check to speak for the kill alone.
  scene.record.newEnemy.clear();
  scene.KillAndWait();
  EXPECT_LE(scene.save().enemiesDefeatedData.front().amount, 0);
  EXPECT_EQ(scene.save().persistentData->trees, 0);
  EXPECT_TRUE(scene.record.newEnemy.empty());
}

TEST(EnemyManager, NextEnemyComesAfterTheDelayAndTheRebuildCancelsIt) {
  BattleScene scene(Specs{{.hp = 5}, {}});
  scene.Start();
  game::EnemyController* first = &scene.active();
  scene.Kill();
  // The two steps bracket the delay: after 0.2 s the fallen enemy is still the active one, after
  // 0.35 s another object has taken its place.
  scene.runner.StepSeconds(0.2);
  EXPECT_EQ(&scene.active(), first);
  scene.runner.StepSeconds(0.15);
  EXPECT_NE(&scene.active(), first);
  EXPECT_TRUE(scene.active().IsAlive());

  // Kills faster than the destroy animation (1 s here) grow the pool; a rebuild starts it again
  // with three.
  for (int i = 0; i < 4; ++i) {
    scene.Kill();
    // Each 0.32 s wait lets the next enemy arrive while the ones killed in the last second are
    // still falling, so the three pooled objects run out.
    scene.runner.StepSeconds(0.32);
  }
  EXPECT_GT(scene.enemies->Enemies().size(), 3u);
  scene.Kill();
  game::EnemyController* fallen = &scene.active();
  scene.Start();  // while the next-enemy step is pending
  game::EnemyController* rebuilt = &scene.active();
  // Half a second is longer than the 0.35 s within which the next enemy came above, so a step that
  // was still pending would have replaced the rebuilt enemy by now.
  scene.runner.StepSeconds(0.5);
  EXPECT_NE(rebuilt, fallen);
  EXPECT_EQ(&scene.active(), rebuilt) << "the pending step was dropped";
  EXPECT_EQ(scene.enemies->Enemies().size(), 3u);
}

TEST(EnemyManager, FloatingNumbersPoolStartsAtTenAndGrows) {
  BattleScene scene;
  scene.Start();
  EXPECT_EQ(scene.enemies->HitpointIndicators().size(), 10u);
  // No time passes inside the loop, so no number finishes and becomes free again: ten come from
  // the starting pool and the last two are created.
  for (int i = 0; i < 12; ++i) scene.enemies->GetHitPointIndicator()->Setup("-1", {0, 0});
  EXPECT_EQ(scene.enemies->HitpointIndicators().size(), 12u);
}

TEST(EnemyManager, ChainsawHidesTheHealthBarWhileItRuns) {
  BattleScene scene;
  scene.Start();
  // The test sends both events itself, so the bar has to follow the notices and not a running
  // chainsaw.
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_ACTIVATED);
  EXPECT_FALSE(scene.healthBar->gameObject().activeSelf());
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);
  EXPECT_TRUE(scene.healthBar->gameObject().activeSelf());
}

TEST(EnemyManager, EnvironmentAndAmbienceOfTheLevel) {
  BattleScene scene(Specs{{}, {}, {}});
  // The map is changed before Start, since the rebuild is what switches the environment.
  scene.content().enemies->at(2).map = game::EnvironmentType::snow;
  scene.save().curLevel = 2;  // the scene's enemy id 2 is a ghost
  scene.Start();
  EXPECT_EQ(scene.gameLoop->currentEnvironment, game::EnvironmentType::snow);
  EXPECT_EQ(scene.record.Count("Ambience_ghost"), 1);
  EXPECT_EQ(scene.record.Count("Ambience_cell_tower_stop"), 1);
}

TEST(EnemyManager, SavedLevelPastTheContentPlaysLevelZero) {
  BattleScene scene(Specs{{.hp = 42}, {}});
  scene.save().curLevel = 7;
  scene.Start();
  // The fallback is written back to the save, not just used for this battle. The 42 hit points
  // below prove that the enemy comes from the first spec.
  EXPECT_EQ(scene.save().curLevel, 0);
  EXPECT_EQ(scene.active().Level(), 0);
  EXPECT_DOUBLE_EQ(scene.active().MaxHealth(), 42);
  EXPECT_TRUE(scene.log.Contains("current level 7"));
}

TEST(EnemyManager, EnemyIdWithoutTemplateIsSkippedAndLogged) {
  BattleScene scene(Specs{{}, {}});
  scene.content().enemies->at(0).id = 99;
  scene.Start();
  EXPECT_EQ(scene.enemies->ActiveEnemy(), nullptr);
  EXPECT_TRUE(scene.log.Contains("no enemy template for enemy id 99"));
  // A few frames run with no active enemy, so per-frame code must cope with the null pointer.
  scene.runner.Step(3);  // nothing is left half done
}

TEST(KillRules, CounterRemainderAndTradingBonus) {
  int32_t counter = 4;
  EXPECT_TRUE(game::AddKill(counter));
  EXPECT_EQ(counter, 5);
  counter = std::numeric_limits<int32_t>::max();
  // A full counter makes AddKill return false and leaves a value of zero or less instead of
  // overflowing a signed integer, which would be undefined behaviour.
  EXPECT_FALSE(game::AddKill(counter));
  EXPECT_LE(counter, 0);

  // The sign follows the dividend, and a divisor of zero returns the dividend unchanged. The last
  // pair needs its own handling because in C++ the lowest int64_t % -1 is undefined, as the
  // quotient does not fit.
  const std::pair<std::pair<int64_t, int64_t>, int64_t> remainders[] = {
      {{7, 3}, 1}, {{7, 0}, 7}, {{-7, 3}, -1}, {{std::numeric_limits<int64_t>::min(), -1}, 0}};
  for (auto [args, expected] : remainders)
    EXPECT_EQ(game::ContentRemainder(args.first, args.second), expected) << args.first << " % " << args.second;

  struct Trade {
    double reward, trading, softReset, expected;
  };
  // Results are whole coins, with ties going to the even number: 3 at 50 % is 4.5 and gives 4, 5
  // at 50 % is 7.5 and gives 8. The 61 for 55 at 10 % fits a product with the double 1.1, which
  // lies slightly above 1.1 and lifts the result just over 60.5.
  const Trade trades[] = {{100, 20, 0, 120}, {3, 50, 0, 4}, {5, 50, 0, 8}, {55, 10, 0, 61}, {10, 5, 10, 12}};
  for (const Trade& t : trades)
    EXPECT_EQ(game::WithTradingBonus(t.reward, t.trading, t.softReset), t.expected) << t.reward << " at " << t.trading;
}

}  // namespace
