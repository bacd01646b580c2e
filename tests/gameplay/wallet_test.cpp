/*
 * Checks how adding and spending move the soft and hard balances, and which events and sounds go
 * with each move. The tests write the balances straight into the rig's save, call the wallet, then
 * read back the save and the recorded events and sounds. An announced change fires WALLET_UPDATE
 * together with the event of its own currency, so counting the first covers both currencies.
 */
#include "gameplay/wallet/wallet_manager.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "gameplay/wallet_customize_rig.hpp"

using namespace game;

namespace {

using gameplay_test::EventCounter;
using gameplay_test::GameRig;

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      wallet = rig.engine.Create("Wallet")->AddComponent<game::WalletManager>();
    }
    // The wallet is reachable through Instance as soon as it is built, with no frame run, and none
    // of these tests steps the runner.
    ASSERT_EQ(game::WalletManager::Instance.get(), wallet);
    EventCounter::Listen<EventManagerEnum::WALLET_UPDATE>();
    EventCounter::Listen<EventManagerEnum::WALLET_UPDATE_SOFT>();
    EventCounter::Listen<EventManagerEnum::WALLET_UPDATE_HARD>();
  }
  size_t Updates() const { return EventCounter::Times(EventManagerEnum::WALLET_UPDATE); }

  GameRig rig;
  game::WalletManager* wallet = nullptr;
};

TEST_F(WalletTest, PositiveAdditionsAnnounceThemselvesAndPlayTheirSoundOnTheWallet) {
  rig.save().softAmount = 10;
  rig.save().maxSoftAmount = 10;
  wallet->AddSoft(5);
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 15);
  EXPECT_DOUBLE_EQ(rig.save().maxSoftAmount, 15);
  wallet->AddHard(2);
  EXPECT_DOUBLE_EQ(rig.save().hardAmount, 2);
  // The general event comes before the one for the currency, and the comparison fixes that order.
  EXPECT_EQ(EventCounter::fired,
            (std::vector{EventManagerEnum::WALLET_UPDATE, EventManagerEnum::WALLET_UPDATE_SOFT,
                         EventManagerEnum::WALLET_UPDATE, EventManagerEnum::WALLET_UPDATE_HARD}));
  ASSERT_EQ(rig.sounds.size(), 2u);
  EXPECT_EQ(rig.sounds[0].event, "Coins");
  EXPECT_EQ(rig.sounds[1].event, "Gem");
  EXPECT_EQ(rig.sounds[0].on, &wallet->gameObject());
}

TEST_F(WalletTest, AdditionsOfZeroOrLessChangeTheBalanceSilently) {
  rig.save().softAmount = 10;
  rig.save().maxSoftAmount = 50;
  wallet->AddSoft(0);
  wallet->AddSoft(-4);
  // An addition may take a balance below zero: the hard amount goes from 0 to -1.
  wallet->AddHard(-1);
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 6);
  EXPECT_DOUBLE_EQ(rig.save().hardAmount, -1);
  wallet->AddSoft(30);  // 36 stays below the highest balance reached
  EXPECT_DOUBLE_EQ(rig.save().maxSoftAmount, 50);
  // The single update and sound belong to the addition of 30; the three calls before it left no
  // trace but the balance.
  EXPECT_EQ(Updates(), 1u);
  EXPECT_EQ(rig.sounds.size(), 1u);
}

TEST_F(WalletTest, SpendingTakesOnlyWhatTheBalanceCovers) {
  rig.save().softAmount = 10;
  rig.save().hardAmount = 3;
  // 11 against 10 and 4 against 3 are refused without an event, while a price equal to the whole
  // balance is accepted below.
  wallet->SpendSoft(11);
  wallet->SpendHard(4);
  EXPECT_EQ(Updates(), 0u);
  wallet->SpendSoft(10);
  wallet->SpendHard(0);  // a part of 0 is affordable and still announced
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 0);
  EXPECT_DOUBLE_EQ(rig.save().hardAmount, 3);
  EXPECT_EQ(Updates(), 2u);
}

// Amounts that would leave a balance that is not a number are refused whole, whatever the way in;
// the largest finite amounts still go through.
TEST_F(WalletTest, ChangesThatWouldLeaveABalanceNotFiniteAreRefused) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kMax = std::numeric_limits<double>::max();
  rig.save().softAmount = 1e308;
  rig.save().maxSoftAmount = 1e308;
  rig.save().hardAmount = 1e308;
  // The last amount is finite, but 1e308 + 1e308 exceeds the largest double, about 1.8e308, and
  // would become infinite. The result has to be checked, not just the amount.
  for (double amount : {kInf, -kInf, kNaN, 1e308}) {
    wallet->AddSoft(amount);
    wallet->AddHard(amount);
  }
  wallet->SpendSoft(-1e308);  // a negative price would add past the largest number
  wallet->SpendHard(-kInf);
  wallet->Spend(game::Cost(-kInf, -kInf));
  EXPECT_EQ(rig.save().softAmount, 1e308);
  EXPECT_EQ(rig.save().maxSoftAmount, 1e308);
  EXPECT_EQ(rig.save().hardAmount, 1e308);
  EXPECT_EQ(Updates(), 0u);
  EXPECT_TRUE(rig.sounds.empty());

  // This tops the balance up to exactly the largest double, and spending that brings it back to 0.
  // These two calls make the two updates expected below.
  wallet->AddSoft(kMax - 1e308);
  EXPECT_EQ(rig.save().softAmount, kMax);
  wallet->SpendSoft(kMax);
  EXPECT_EQ(rig.save().softAmount, 0);
  EXPECT_EQ(Updates(), 2u);
}

// A Cost lists gems before coins, as the held amounts do: paying {3, 4} out of 10 and 10 leaves 7
// gems and 6 coins.
struct PriceCase {
  double gems, coins;  // held
  game::Cost price;
  bool affordable;
  double gemsAfter, coinsAfter;
  size_t updates;
};

TEST_F(WalletTest, APriceIsPaidWholeOrNotAtAll) {
  const PriceCase cases[] = {
      {5, 0, {5, 0}, true, 0, 0, 2},       // both parts spent, one update each
      {10, 10, {3, 4}, true, 7, 6, 2},
      {5, 3, {5, 10}, false, 5, 3, 0},     // the gems alone would be affordable: nothing is taken
      {2, 100, {5, 10}, false, 2, 100, 0},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price.hard << " gems, " << c.price.soft << " coins");
    rig.save().hardAmount = c.gems;
    rig.save().softAmount = c.coins;
    // The record runs on through the test, so it is emptied for each case to count its own
    // updates.
    EventCounter::fired.clear();
    EXPECT_EQ(wallet->CanAfford(c.price), c.affordable);
    // Spend is called even when CanAfford has said no, to show that it refuses by itself and
    // callers need not ask first.
    wallet->Spend(c.price);
    EXPECT_DOUBLE_EQ(rig.save().hardAmount, c.gemsAfter);
    EXPECT_DOUBLE_EQ(rig.save().softAmount, c.coinsAfter);
    EXPECT_EQ(Updates(), c.updates);
  }
}

}  // namespace
