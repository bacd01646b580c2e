/*
 * Follows coins from a burst through their flight to the credit on the save's soft balance.
 * CoinTest builds a wallet, two pools and a counter, and starts bursts through the GameManager;
 * CoinFlightTest sets single coins flying to check timing, aim and the tutorial. Random draws are
 * scripted and must be queued before the call that uses them: the coin count, then x and y of the
 * spawn point, or the flight time for a single coin. Time passes only when a test steps the
 * runner, so each check depends on the number of frames run before it.
 */
#include <gtest/gtest.h>

#include "core/object_pool_manager.hpp"
#include "engine/log.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet/coin_effect.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/wallet_customize_rig.hpp"
#include "support/tutorial_at_step.hpp"

using namespace game;

namespace {

using gameplay_test::EventCounter;
using gameplay_test::GameRig;

engine::Prefab CoinTemplate(const char* name) {
  return {name, [](engine::GameObject& o) { o.AddComponent<game::CoinEffect>(); }};
}

// A wallet, the two coin pools and the coin counter, with its lower-left corner at (3, 4).
class CoinTest : public ::testing::Test {
 protected:
  explicit CoinTest(double frameSeconds = 0.1) : rig(frameSeconds) {}

  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      wallet = rig.engine.Create("Wallet")->AddComponent<game::WalletManager>();
      engine::GameObject* counter = rig.engine.Create("Coins");
      // With the pivot at the lower-left corner the local position is that corner, the point coins
      // aim at. The centre would be (3.25, 4.1), so a coin aimed there would fail the position
      // checks.
      counter->transform().SetPivot({0, 0});
      counter->transform().SetSizeDelta({0.5f, 0.2f});
      counter->transform().SetLocalPosition({3, 4, 0});
      pool = rig.engine.Create("Pools")->AddComponent<ObjectPoolManager>();
      worldCoins = rig.engine.Create("WorldCoins");
      interfaceCoins = rig.engine.Create("InterfaceCoins");
      // Each pool has its own parent object, so the tests can tell the two kinds of coin apart by
      // counting children.
      pool->itemsToPool = {{CoinTemplate(game::GameManager::kWorldCoin), worldCoins, 3},
                           {CoinTemplate(game::GameManager::kInterfaceCoin), interfaceCoins, 3}};
      bursts = rig.engine.Create("GameManager")->AddComponent<game::GameManager>();
      bursts->coins = counter;
    }
    rig.runner.Step();  // the pools fill before the first update
    // Listening begins after the first step, so events fired during start-up are not counted.
    // WALLET_UPDATE_HARD is not recorded in these tests.
    EventCounter::Listen<EventManagerEnum::WALLET_UPDATE>();
    EventCounter::Listen<EventManagerEnum::WALLET_UPDATE_SOFT>();
  }

  game::CoinEffect* Coin(engine::GameObject* parent, size_t i) { return parent->child(i)->GetComponent<game::CoinEffect>(); }
  // Pooled coins at rest stay as inactive children, so childCount gives the size of the pool and
  // this gives the coins in use.
  size_t ActiveCoins(engine::GameObject* parent) {
    size_t n = 0;
    for (size_t i = 0; i < parent->childCount(); ++i) n += parent->child(i)->activeSelf() ? 1 : 0;
    return n;
  }

  GameRig rig;
  game::WalletManager* wallet = nullptr;
  ObjectPoolManager* pool = nullptr;
  game::GameManager* bursts = nullptr;
  engine::GameObject* worldCoins = nullptr;
  engine::GameObject* interfaceCoins = nullptr;
};

TEST_F(CoinTest, ABurstSplitsTheRewardOverPooledCoinsThatCreditOnArrival) {
  EXPECT_EQ(bursts->CoinsTargetPosition(), (engine::Vector2{3, 4}));
  rig.save().softAmount = 1;
  // Each burst splits 30 over 3 coins, 10 apiece, taking the balance from 1 to 31 and then 61. The
  // second burst has to reuse the coins of the first for the pool to stay at three.
  for (int burst = 0; burst < 2; ++burst) {
    rig.random->PushInt(3);
    bursts->AddCoinEffect(30, false);
    rig.runner.Step(3);
    EXPECT_EQ(ActiveCoins(worldCoins), 3u);
    EXPECT_DOUBLE_EQ(rig.save().softAmount, 1 + 30 * burst);  // nothing before arrival
    rig.runner.StepSeconds(2.5);
    EXPECT_EQ(ActiveCoins(worldCoins), 0u);
  }
  EXPECT_NEAR(rig.save().softAmount, 61, 1e-9);
  EXPECT_EQ(EventCounter::Times(EventManagerEnum::WALLET_UPDATE_SOFT), 6u);
  EXPECT_EQ(worldCoins->childCount(), 3u);  // the warm pool made no new coins
  EXPECT_EQ(rig.SoundsNamed("Coins_collect"), 6u);
  EXPECT_EQ(rig.sounds.front().on, &bursts->gameObject());
}

TEST_F(CoinTest, WorldAndInterfaceCoinsComeFromTheirOwnPoolsAndSpawnInTheirOwnArea) {
  struct Case {
    bool UI;
    engine::Vector2 drawn;  // the scripted spawn point
  };
  // Both bursts are worth 9 over 3 coins, so each coin carries 3 and the two together credit 18.
  for (const Case& c : {Case{false, {1.6f, -2.2f}}, Case{true, {-0.5f, 0.5f}}}) {
    SCOPED_TRACE(c.UI ? "interface" : "world");
    rig.random->PushInt(3);
    rig.random->PushFloat(c.drawn.x);
    rig.random->PushFloat(c.drawn.y);
    bursts->AddCoinEffect(9, c.UI);
    engine::GameObject* coins = c.UI ? interfaceCoins : worldCoins;
    ASSERT_TRUE(coins->child(0)->activeSelf());  // the first coin comes at once
    EXPECT_EQ(coins->child(0)->transform().position(), engine::Vector3(c.drawn.x, c.drawn.y, 0));
    EXPECT_DOUBLE_EQ(Coin(coins, 0)->reward(), 3);
    // Three seconds let the whole burst land, so its credit is in the balance before the next case
    // or the final sum.
    rig.runner.StepSeconds(3);
  }
  EXPECT_NEAR(rig.save().softAmount, 18, 1e-9);
}

TEST_F(CoinTest, ARewardOfNothingStillSendsItsCoinsButAnnouncesNothing) {
  // Four coins share nothing: each still flies and plays its sound, but a credit of zero fires no
  // wallet event.
  rig.random->PushInt(4);
  bursts->AddCoinEffect(0, true);
  rig.runner.StepSeconds(3);
  EXPECT_EQ(rig.SoundsNamed("Coins_collect"), 4u);
  EXPECT_EQ(interfaceCoins->childCount(), 4u);  // the pool grew by one for the fourth coin
  EXPECT_EQ(EventCounter::fired.size(), 0u);
}

TEST_F(CoinTest, WithoutAPooledCoinTheShareIsCreditedAtOnce) {
  rig.engine.Destroy(&pool->gameObject());
  rig.runner.Step();
  // The capture has to exist before the burst to catch the message naming the coin that could not
  // be had. Three shares of 2 are then credited within five frames, or 0.5 s, with no flight.
  engine::LogCapture log;
  rig.random->PushInt(3);
  bursts->AddCoinEffect(6, true);
  rig.runner.Step(5);
  EXPECT_NEAR(rig.save().softAmount, 6, 1e-9);
  EXPECT_TRUE(log.Contains("CoinEffectUI"));
}

// Half-second frames make the flight times exact.
class CoinFlightTest : public CoinTest {
 protected:
  CoinFlightTest() : CoinTest(0.5) {}

  // Starts one coin from (0, 0) with a flight of 1.5 s.
  game::CoinEffect* Fly(double reward) {
    // Takes the first pooled coin directly, past AddCoinEffect, so neither a count nor a spawn
    // point is drawn. As the same coin is used at every call, an earlier flight must be over
    // before the next begins.
    game::CoinEffect* coin = Coin(worldCoins, 0);
    coin->transform().SetPosition({0, 0, 0});
    rig.random->PushFloat(1.5f);
    coin->Setup(reward);
    return coin;
  }

  // Member initializers run after the base constructor and before SetUp, so the rig exists by now
  // and the tutorial manager is in place before the first step.
  game::TutorialManager* tutorial = test_support::AddTutorialManager(rig.engine);
};

TEST_F(CoinFlightTest, ACoinCreditsOnTheFirstFrameAfterItsFlightTimeHasPassed) {
  game::CoinEffect* coin = Fly(2);
  rig.runner.Step(2);  // second update at 0.5 s of 1.5: smoothstep(1/3) = 7/27 of the way
  EXPECT_NEAR(coin->transform().position().x, 3 * 7.f / 27, 1e-5);
  EXPECT_NEAR(coin->transform().position().y, 4 * 7.f / 27, 1e-5);
  rig.runner.Step(2);  // exactly 1.5 s have passed: not yet
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 0);
  EXPECT_TRUE(coin->gameObject().activeSelf());
  // The frames fall at 0, 0.5, 1.0, 1.5 and 2.0 s of the flight, so this fifth one is the first
  // past 1.5 s.
  rig.runner.Step();
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 2);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(coin->transform().position(), engine::Vector3(3, 4, 0));
  rig.runner.Step(4);
  EXPECT_EQ(EventCounter::Times(EventManagerEnum::WALLET_UPDATE_SOFT), 1u);  // once per flight
}

TEST_F(CoinFlightTest, AWorldCoinAimsAtTheCounterThroughTheMovedCameraAndAnInterfaceCoinDoesNot) {
  rig.engine.cameraPosition = {0, -7};
  game::CoinEffect* world = Fly(1);
  game::CoinEffect* onInterface = Coin(interfaceCoins, 0);
  interfaceCoins->AddComponent<engine::Canvas>();
  onInterface->transform().SetPosition({0, 0, 0});
  rig.random->PushFloat(1.5f);
  onInterface->Setup(1);
  rig.runner.Step(4);  // the last frame of both flights
  // The camera's offset of -7 is added to the counter's height, 4 - 7 = -3, for the world coin
  // alone.
  EXPECT_EQ(world->transform().position(), engine::Vector3(3, -3, 0));
  EXPECT_EQ(onInterface->transform().position(), engine::Vector3(3, 4, 0));
}

TEST_F(CoinFlightTest, DuringTheFirstTutorialStepACoinThatLiftsTheBalanceTo499EndsTheStep) {
  struct Case {
    int step;
    double before, share;
    bool ends;
  };
  // The balance after the credit decides: 498.5 + 1.5 = 500 ends the step, 498 + 0.9 = 498.9 does
  // not, and 499 is enough even with a share of zero. In step 2 the same 500 ends nothing.
  const Case cases[] = {{1, 498.5, 1.5, true}, {1, 498, 0.9, false}, {1, 499, 0, true}, {2, 498.5, 1.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << c.before << " + " << c.share);
    rig.save().tutorialStep.clear();
    test_support::StartTutorialStep(*tutorial, c.step);
    rig.save().softAmount = c.before;
    Fly(c.share);
    // Five half-second frames finish the flight, which also frees the coin for the next case.
    rig.runner.Step(5);
    EXPECT_EQ(rig.save().tutorialStep, c.ends ? std::vector<int32_t>{c.step} : std::vector<int32_t>{});
  }
}

}  // namespace
