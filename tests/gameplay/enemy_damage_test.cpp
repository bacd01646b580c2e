// The damage rule and the kill sequence on a small scene: modifiers, shield, useless and chainsaw
// hits, the bad-axe signal, the reward chain, the quest counters and the last enemy's popup.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "battle_scene.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/random.hpp"
#include "gameplay/enemy/hit_number_layout.hpp"
#include "support/running_quest.hpp"

using namespace game;

namespace {

using battle::BattleScene;
using battle::EnemySpec;
using Specs = std::vector<EnemySpec>;
using game::BonusType;

// One row of the damage table, holding only what differs from a plain hit of 10. An empty optional
// means that the free boost is not running, and expected is the health taken off, which for a
// chainsaw can exceed the health there was.
struct DamageCase {
  const char* name;
  double axe = 10;
  int critChance = 0;
  float critDraw = 0.5f;
  std::optional<float> freeDamageBoost{}, freeCoinBoost{};
  int damageCountdown = 0;
  double shield = 0;
  int shieldIgnore = 0;
  bool chainsaw = false;
  double expected = 0;  // damage dealt
};

// Each row is one hit on an enemy of 100 health. The factors multiply the axe first and the shield
// comes off afterwards: 10 * 1.5 * 2 - 4 = 26. The ignore percentage shrinks the shield, not the
// hit: 50 % of 8 leaves 4, and 10 - 4 = 6. A result below zero deals nothing, so a shield of 25
// never heals.
TEST(EnemyDamage, RuleTable) {
  const DamageCase cases[] = {
      {.name = "axe alone", .expected = 10},
      {.name = "critical adds half the axe", .critChance = 100, .critDraw = 0.999f, .expected = 15},
      {.name = "a draw of exactly 1 is no critical", .critChance = 100, .critDraw = 1.f, .expected = 10},
      {.name = "no critical chance", .critChance = 0, .critDraw = 0.f, .expected = 10},
      {.name = "free damage boost", .freeDamageBoost = 1.5f, .expected = 15},
      {.name = "a coin boost does not raise damage", .freeCoinBoost = 2.f, .expected = 10},
      {.name = "bought multiplier doubles before the shield", .damageCountdown = 1, .shield = 4, .expected = 16},
      {.name = "free boost and bought multiplier", .freeDamageBoost = 1.5f, .damageCountdown = 3, .shield = 4,
       .expected = 26},
      {.name = "shield without multiplier", .shield = 4, .expected = 6},
      {.name = "shield-ignore percent is a real fraction", .shield = 8, .shieldIgnore = 50, .expected = 6},
      {.name = "shield equal to the hit", .shield = 10, .expected = 0},
      {.name = "shield above the hit", .shield = 25, .expected = 0},
      {.name = "a quarter point comes off but shows as the bar does", .shield = 9.75, .expected = 0.25},
      {.name = "chainsaw deals health plus one", .shield = 25, .chainsaw = true, .expected = 101},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty second spec gives the enemy under test a successor, so its fall is not that of the
    // last enemy, which has a popup of its own.
    BattleScene scene(Specs{{.hp = 100, .shield = c.shield}, {}});
    auto random = std::make_unique<engine::ScriptedRandom>();
    // The critical roll is the first float a hit draws, so the one scripted value goes to it. With
    // a chance of 100, 0.999 is still a critical and 1 is not.
    random->PushFloat(c.critDraw);
    scene.engine.SetRandom(std::move(random));
    scene.save().axeDamageV2 = c.axe;
    scene.save().damageMultiplierCountdown = c.damageCountdown;
    scene.SetBonus(BonusType::CriticalDamageChance, c.critChance);
    scene.SetBonus(BonusType::ShieldIgnore, c.shieldIgnore);
    scene.RunBoost(RewardType::Damage2x, c.freeDamageBoost);
    scene.RunBoost(RewardType::Coins2x, c.freeCoinBoost);
    scene.Start();
    // Sounds recorded during the start are dropped, so the counts below belong to the single hit.
    scene.record.sounds.clear();

    scene.active().MakeDamage(c.chainsaw);

    game::EnemyController& enemy = scene.active();
    // The difference is not cut off at zero health: the chainsaw's 101 leaves the enemy at -1.
    EXPECT_DOUBLE_EQ(enemy.MaxHealth() - enemy.CurrentHealth(), c.expected);
    // Only the chainsaw row expects more than 100, and its hit is not counted as a chop. A hit
    // that the shield swallows whole still counts as one.
    EXPECT_EQ(enemy.chopsNeededToBeatEnemy, c.expected > 100 ? 0 : 1);
    const bool useful = c.expected > 0;
    EXPECT_EQ(scene.record.chops, useful ? 1 : 0);
    EXPECT_EQ(scene.record.useless, useful ? 0 : 1);
    EXPECT_EQ(scene.record.Count("Axe_hit_fail_tree"), useful ? 0 : 1);
    // The chainsaw row is a useful hit as well, but it does not play the axe's hit sound.
    EXPECT_EQ(scene.record.Count("Axe_hit_base"), useful && !c.chainsaw ? 1 : 0);
    EXPECT_EQ(enemy.animator->IsTriggerSet(AnimationHash::Hit), useful);
    const game::UIHitpointIndicator* number = nullptr;
    // Indicators are pooled and may be empty or idle. With one hit made, the active one is the
    // number to check.
    for (const auto& i : scene.enemies->HitpointIndicators())
      if (i && i->IsActive()) number = i.get();
    ASSERT_NE(number, nullptr);
    // The number as the health bar's whole numbers show it, after a minus: nothing taken off reads "-0".
    EXPECT_EQ(number->textHit->text(), "-" + std::to_string(int(c.expected)));
  }
}

// The order of the three draws is part of the contract: the critical roll takes the first value
// even though no critical chance is set here, then come x and y. Another draw put in between would
// shift the number's position.
TEST(EnemyDamage, HitNumberPlacedByTwoDrawsAfterTheCriticalRollInTheNextSlot) {
  BattleScene scene;
  auto random = std::make_unique<engine::ScriptedRandom>();
  random->PushFloat(0.9f);   // critical roll
  random->PushFloat(2.0f);   // x
  random->PushFloat(-1.0f);  // y
  scene.engine.SetRandom(std::move(random));
  scene.Start();
  // Read before the hit, because the count of numbers lent so far is also the sequence number that
  // the next one is placed by.
  const unsigned sequence = scene.enemies->HitPointIndicatorsLent();
  scene.active().MakeDamage(false);
  EXPECT_EQ(scene.enemies->HitPointIndicatorsLent(), sequence + 1);
  const auto& indicator = *scene.enemies->HitpointIndicators().front();
  EXPECT_TRUE(indicator.IsActive());
  // The expected place comes from the layout function itself, so this checks which sequence number
  // and draws reach it, not the layout's own figures.
  const engine::Vector2 start = game::HitNumberStart(sequence, {2.0f, -1.0f});
  EXPECT_EQ(indicator.transform().position(), engine::Vector3(start.x, start.y, 0));
}

TEST(EnemyDamage, AxeNotGoodAfterThirtyHits) {
  {
    // With an axe of 1, health equals the hits needed. The 30 hits send a single signal, false, at
    // the kill.
    SCOPED_TRACE("killed on the 30th hit");
    BattleScene scene(Specs{{.hp = 30}, {}});
    scene.save().axeDamageV2 = 1;
    scene.Start();
    EXPECT_EQ(scene.Kill(), 30);
    EXPECT_EQ(scene.record.axeNotGood, std::vector<bool>{false});
  }
  {
    // Hits 1 to 30 send nothing. Hit 31 sends true while the enemy still stands, and the kill on
    // hit 32 sends true again.
    SCOPED_TRACE("the 31st hit on a living enemy and the kill on the 32nd");
    BattleScene scene(Specs{{.hp = 32}, {}});
    scene.save().axeDamageV2 = 1;
    scene.Start();
    EXPECT_EQ(scene.Kill(), 32);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(scene.record.axeNotGood, (std::vector<bool>{true, true}));
  }
}

TEST(EnemyDamage, LateHitsOnAFallenEnemyRunNoSecondKill) {
  BattleScene scene(Specs{{.hp = 10, .reward = 7}, {}});
  scene.Start();
  // The reference is kept because active() moves on to another enemy once this one has fallen.
  game::EnemyController& first = scene.active();
  first.MakeDamage(false);
  first.MakeDamage(false);  // before the next enemy comes
  EXPECT_FALSE(first.IsAlive());
  EXPECT_EQ(first.chopsNeededToBeatEnemy, 1);
  EXPECT_EQ(scene.record.axeNotGood.size(), 1u);
  EXPECT_EQ(scene.save().cauldron, 1);
  scene.runner.StepSeconds(0.5);
  EXPECT_NE(&scene.active(), &first);
  EXPECT_TRUE(scene.active().IsAlive());
  // One reward of 7, where a second kill would have made it 14.
  EXPECT_DOUBLE_EQ(scene.save().softAmount, 7);
}

TEST(EnemyDamage, HealthBarShowsZeroBelowZero) {
  BattleScene scene(Specs{{.hp = 100}, {}});
  scene.Start();
  EXPECT_EQ(scene.healthBar->progressText->text(), "<size=100%>100<size=70%><size=100%>/100<size=70%>");
  EXPECT_FLOAT_EQ(scene.healthBar->progressBar->fillAmount(), 1.f);
  // Changed after the start on purpose: the hit reads the axe from the save when it lands. 100 -
  // 130 leaves -30, which the enemy keeps while the bar's text and fill stop at zero.
  scene.save().axeDamageV2 = 130;
  scene.active().MakeDamage(false);
  EXPECT_DOUBLE_EQ(scene.active().CurrentHealth(), -30);
  EXPECT_EQ(scene.healthBar->progressText->text(), "<size=100%>0<size=70%><size=100%>/100<size=70%>");
  EXPECT_FLOAT_EQ(scene.healthBar->progressBar->fillAmount(), 0.f);
}

struct RewardCase {
  const char* name;
  double reward;
  double trading = 0;
  int coinBonus = 0;
  std::optional<float> freeCoinBoost{};
  int coinCountdown = 0;
  double expected;
};

// The bonuses multiply rather than add: 100 * 1.5 * 1.2 = 180, not 170. Rounding, with halves
// going to the even number, comes before the coin boosts: 3 * 1.5 = 4.5 becomes 4, then 4 * 1.5 =
// 6, where rounding last would give 7.
TEST(EnemyDamage, KillRewardChain) {
  const RewardCase cases[] = {
      {.name = "plain", .reward = 100, .expected = 100},
      {.name = "trading 20", .reward = 100, .trading = 20, .expected = 120},
      {.name = "coin bonus before trading", .reward = 100, .trading = 20, .coinBonus = 50, .expected = 180},
      {.name = "a half rounds down to even", .reward = 3, .trading = 50, .expected = 4},
      {.name = "a half rounds up to even", .reward = 5, .trading = 50, .expected = 8},
      {.name = "free coin boost after rounding", .reward = 3, .trading = 50, .freeCoinBoost = 1.5f, .expected = 6},
      {.name = "bought coin multiplier", .reward = 3, .trading = 50, .coinCountdown = 1, .expected = 8},
      {.name = "both coin factors", .reward = 10, .freeCoinBoost = 1.5f, .coinCountdown = 2, .expected = 30},
      {.name = "a negative reward counts as none", .reward = -9, .trading = 20, .expected = 0},
      {.name = "the most negative reward too", .reward = -1e308, .expected = 0},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    BattleScene scene(Specs{{.hp = 5, .reward = c.reward}, {}});
    game::UpgradeHelper::GetUpgradeForType(scene.save(), game::UpgradeType::Trading)->value = c.trading;
    scene.SetBonus(BonusType::CoinReward, c.coinBonus);
    scene.save().coinMultiplierCountdown = c.coinCountdown;
    scene.RunBoost(RewardType::Coins2x, c.freeCoinBoost);
    scene.Start();
    scene.Kill();
    // Game time has to pass before the balance is read, so that coins arriving after the fall are
    // included.
    scene.runner.StepSeconds(1);
    EXPECT_NEAR(scene.save().softAmount, c.expected, 1e-9);
  }
}

// The coins of kills too large to hold stay out of the balance instead of making it infinite.
TEST(EnemyDamage, RewardsBeyondTheLargestBalanceLeaveItFinite) {
  BattleScene scene(Specs{{.hp = 5, .reward = 1e308}, {}});
  scene.Start();
  // The first kill fits into a double. A second 1e308 on top would make 2e308, past the largest
  // value of about 1.8e308, so kills two and three test the limit.
  for (int kill = 0; kill < 3; ++kill) {
    ASSERT_GE(scene.Kill(), 1);
    scene.runner.StepSeconds(1);
  }
  EXPECT_TRUE(std::isfinite(scene.save().softAmount));
  EXPECT_GE(scene.save().softAmount, 1e308 * 0.999);
  EXPECT_TRUE(std::isfinite(scene.save().maxSoftAmount));
}

// A chainsaw kill needs one hit whatever the health and still pays its 10 coins, but the counters
// that axe kills feed stay at zero: cauldron, defeated enemies and trees.
TEST(EnemyDamage, ChainsawKillPaysButCountsNoUnlockAndNoCauldron) {
  BattleScene scene(Specs{{.hp = 50, .reward = 10}, {}});
  scene.Start();
  EXPECT_EQ(scene.Kill(true), 1);
  scene.runner.StepSeconds(1);
  EXPECT_DOUBLE_EQ(scene.save().softAmount, 10);
  EXPECT_EQ(scene.save().cauldron, 0);
  EXPECT_EQ(scene.save().enemiesDefeatedData.front().amount, 0);  // the entry comes from the rebuild
  EXPECT_EQ(scene.save().persistentData->trees, 0);
  EXPECT_EQ(scene.record.Count("Axe_hit_base"), 0);
  EXPECT_EQ(scene.record.Count("Fall_tree"), 1);
}

TEST(EnemyDamage, QuestCounters) {
  struct Case {
    game::QuestType type;
    int savedLevel;  // highest unlocked level while the enemy of level 0 falls
    double expectedCoins;
    int expectedValue;
    int expectedFinished;
  };
  const Case cases[] = {
      {game::QuestType::EARN_COINS, 0, 12, 0, 1},
      {game::QuestType::KILL_ENEMIES, 0, 0, 2, 1},
      {game::QuestType::KILL_ENEMY, 0, 0, 2, 1},
      // The target is the enemy of the highest unlocked level, not the one that fell.
      {game::QuestType::KILL_ENEMY, 1, 0, 0, 0},
      {game::QuestType::UPGRADE_LUCK, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    // The unlock count lies far above the three kills made here, so they do not open the next
    // level and shift the target of a KILL_ENEMY quest midway.
    BattleScene scene(Specs{{.hp = 5, .reward = 6, .destroyToUnlockNext = 100}, {}});
    game::QuestSaveData& quest = test_support::RunQuest(*scene.customize, scene.content(), scene.save(), c.type);
    // Both goals are set for every type, and each type uses its own. Coins go 6, then 12, which
    // passes 10 and finishes the quest; a third kill would make 18 if it still counted.
    quest.goal = 2;
    quest.goalCoins = 10;
    scene.save().level = c.savedLevel;
    scene.Start();
    scene.KillAndWait();
    scene.KillAndWait();
    scene.KillAndWait();  // a finished quest is left alone
    EXPECT_DOUBLE_EQ(scene.save().questSaveData.currentCoins, c.expectedCoins);
    EXPECT_EQ(scene.save().questSaveData.currentValue, c.expectedValue);
    EXPECT_EQ(scene.save().finishedQuests, c.expectedFinished);
    EXPECT_EQ(scene.save().questSaveData.finishedQuestId, c.expectedFinished ? test_support::kRunningQuestId : 0);
  }
}

// A coin quest's count never turns infinite: kills too rich to add up, or a reward doubled past the
// largest number, stop it at the largest number, which still finishes a goal as large.
TEST(EnemyDamage, ACoinQuestsCountStaysFiniteAndStillFinishes) {
  struct Case {
    int coinCountdown;
    int killsToFinish;
  };
  // Without the multiplier, the first 1e308 fits and the second kill overflows. With it, the first
  // reward is already doubled to 2e308, so one kill is enough.
  for (const Case c : {Case{0, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.coinCountdown);
    BattleScene scene(Specs{{.hp = 5, .reward = 1e308}, {}});
    game::QuestSaveData& quest =
        test_support::RunQuest(*scene.customize, scene.content(), scene.save(), game::QuestType::EARN_COINS);
    // With the goal at the largest double, only a count stopped exactly there can finish the
    // quest.
    quest.goalCoins = std::numeric_limits<double>::max();
    scene.save().coinMultiplierCountdown = c.coinCountdown;
    scene.Start();
    // Runs all kills but the finishing one, so the check after it proves that the quest was still
    // open. For the doubled case it runs none.
    for (int kill = 1; kill < c.killsToFinish; ++kill) scene.KillAndWait();
    EXPECT_EQ(scene.save().finishedQuests, 0);
    scene.KillAndWait();
    EXPECT_EQ(scene.save().questSaveData.currentCoins, std::numeric_limits<double>::max());
    EXPECT_EQ(scene.save().finishedQuests, 1);
    EXPECT_TRUE(scene.log.Contains("A coin quest's count went past the largest number"));
  }
}

TEST(EnemyDamage, LastEnemyOffersTheSoftResetOncePerScene) {
  // Each pass builds a new scene, and the popup must come up once in both: the flag that holds it
  // back lasts only as long as its scene.
  for (int reload = 0; reload < 2; ++reload) {
    BattleScene scene(Specs{{.hp = 5}, {.hp = 5}});
    // Levels count from zero, so 1 is the last of the two enemies, both unlocked and being fought.
    scene.save().level = scene.save().curLevel = 1;
    scene.Start();
    scene.KillAndWait();
    scene.softResetPopup->Hide();  // the player closes it, and the next kill does not bring it back
    scene.KillAndWait();
    EXPECT_EQ(scene.record.softResetPopups, 1);
    EXPECT_TRUE(scene.enemies->shownSoftResetPopup);
  }
  // Here the last level is unlocked but curLevel is left alone, so an earlier enemy falls and no
  // popup may come.
  BattleScene notHighest(Specs{{.hp = 5}, {.hp = 5}});
  notHighest.save().level = 1;
  notHighest.Start();
  notHighest.KillAndWait();
  EXPECT_EQ(notHighest.record.softResetPopups, 0);
}

}  // namespace
