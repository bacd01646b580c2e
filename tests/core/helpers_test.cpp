/*
 * Tests small helpers for text, shuffling, random points, weighted choice and seeding. Randomness
 * comes from two places, and each has its own way to be scripted. Shuffle and the weighted
 * executor draw doubles from generators made by a replaceable factory, while points and
 * `RandomManager` use the engine's shared source and need an `Engine` to exist. With scripted
 * draws the tests can state exact results; one test runs on real draws and checks proportions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/misc.hpp"
#include "core/random_manager.hpp"
#include "core/vector_helper.hpp"
#include "core/weighted_chance_executor.hpp"
#include "engine/engine.hpp"

namespace {

// Fractions are cut and not rounded, so 119.99 gives "1:59". Minutes do not roll over into hours:
// 3725 seconds are 62 minutes and 5 seconds. Negative, NaN and infinite input gives "0:00".
TEST(MiscTest, ToTimeWritesWholeMinutesAndTwoDigitSeconds) {
  struct Case {
    float seconds;
    bool onlyMinutes;
    const char* expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0, false, "0:00"},      {5, false, "0:05"},      {59, false, "0:59"},    {60, false, "1:00"},
      {75, false, "1:15"},     {600, false, "10:00"},   {3725, false, "62:05"}, {-3, false, "0:00"},
      {59.7f, false, "0:59"},  {119.99f, false, "1:59"}, {-0.5f, false, "0:00"}, {-0.f, false, "0:00"},
      {nan, false, "0:00"},    {inf, false, "0:00"},    {125, true, "2"},       {59.9f, true, "0"},
      {-30, true, "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Misc::ToTime(c.seconds, c.onlyMinutes), c.expected) << c.seconds << (c.onlyMinutes ? " minutes" : "");
}

// With `startK` 1200 becomes "1 K", without it the number stays "1200" because shortening begins
// at a million. T is the largest unit, so 5e15 reads "5000 T", and -0.2 loses its sign along with
// its fraction.
TEST(MiscTest, ToMoneyAbbreviatesFromAThousandOrFromAMillion) {
  struct Case {
    float amount;
    bool startK;
    const char* expected;
  };
  const Case cases[] = {
      {999, true, "999"},        {1200, true, "1 K"},       {1200, false, "1200"},
      {2400000, false, "2 M"},   {3e9f, true, "3 G"},        {4e12f, false, "4 T"},
      {5e15f, true, "5000 T"},   {-0.2f, true, "0"},         {-2000, true, "-2 K"},
  };
  for (const auto& c : cases) EXPECT_EQ(Misc::ToMoney(c.amount, c.startK), c.expected) << c.amount;
}

// Scripted [0, 1) draws for the generators made through engine::NewDoubleSource.
class ScriptedDoubles final : public engine::DoubleSource {
 public:
  explicit ScriptedDoubles(std::vector<double> draws) : draws_(std::move(draws)) {}
  double NextDouble() override {
    // Draws repeat from the start once used up, so one value serves any number of calls. The list
    // must not be empty, or the remainder would divide by zero.
    const double v = draws_[next_ % draws_.size()];
    ++next_;
    return v;
  }

 private:
  std::vector<double> draws_;
  size_t next_ = 0;
};

class ScriptedDoublesScope {
 public:
  // The factory keeps its own copy of the draws, because it is called after the constructor's
  // argument is gone. Each generator it makes starts at the first draw.
  explicit ScriptedDoublesScope(std::vector<double> draws)
      : previous_(engine::SetDoubleSourceFactory([draws] { return std::make_unique<ScriptedDoubles>(draws); })) {}
  // The factory is global; putting the previous one back keeps scripted draws out of later tests.
  ~ScriptedDoublesScope() { engine::SetDoubleSourceFactory(previous_); }

 private:
  engine::DoubleSourceFactory previous_;
};

TEST(MiscTest, ShuffleSwapsEachElementWithOneFromItselfToTheEnd) {
  std::vector<int> list{1, 2, 3, 4};
  {
    ScriptedDoublesScope draws({0.0});  // always itself
    Misc::Shuffle(list);
  }
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
  {
    // Swapping with the last element each time turns 1 2 3 4 into 4 2 3 1, then 4 1 3 2, then 4 1
    // 2 3.
    ScriptedDoublesScope draws({0.9999999});  // always the last
    Misc::Shuffle(list);
  }
  EXPECT_EQ(list, (std::vector<int>{4, 1, 2, 3}));

  std::vector<int> empty;
  Misc::Shuffle(empty);
  // The list has four elements, so index 4 is the first one past the end.
  EXPECT_THROW(Misc::Swap(list, 0, 4), std::out_of_range);
}

// The pushes must follow the order in which the helpers draw. Angle pi/2 and radius 3 around (1,
// 1) give (1, 4), and z stays 7.
TEST(MiscTest, RandomPointsUseTheSharedSourceInTheirOrder) {
  engine::Engine engine;
  auto scripted = std::make_unique<engine::ScriptedRandom>();
  scripted->PushFloat(0.25f);                           // x
  scripted->PushFloat(0.75f);                           // y
  scripted->PushFloat(std::numbers::pi_v<float> / 2);   // angle
  scripted->PushFloat(3.f);                             // radius
  engine.SetRandom(std::move(scripted));

  const engine::Vector2 p = VectorHelper::GetRandomVectorInBounds({0, 0, 5}, {1, 1, -5});
  EXPECT_EQ(p, (engine::Vector2{0.25f, 0.75f}));
  const engine::Vector3 q = Misc::RandomizePosition({1, 1, 7}, 2, 4);
  EXPECT_NEAR(q.x, 1, 1e-5);
  EXPECT_NEAR(q.y, 4, 1e-5);
  EXPECT_EQ(q.z, 7);
}

// The z bounds 9 and 3 differ on purpose of the comparison: only x and y enter the result.
TEST(VectorHelperTest, EqualBoundsGiveThatPoint) {
  engine::Engine engine;  // the real shared source
  const engine::Vector2 p = VectorHelper::GetRandomVectorInBounds({2.5f, -1, 9}, {2.5f, -1, 3});
  EXPECT_EQ(p, (engine::Vector2{2.5f, -1}));
}

TEST(WeightedChanceExecutorTest, TheFirstCandidateThatBringsTheScaledDrawToZeroOrBelowRuns) {
  struct Case {
    std::vector<double> weights;
    double draw;
    int expected;  // index run, -1 for none
  };
  const Case cases[] = {
      {{1, 1, 2}, 0.0, 0},   {{1, 1, 2}, 0.2, 0},  {{1, 1, 2}, 0.25, 0},  // on a boundary: the earlier one
      {{1, 1, 2}, 0.3, 1},   {{1, 1, 2}, 0.5, 1},  {{1, 1, 2}, 0.51, 2},
      {{1, 1, 2}, 0.9999, 2}, {{0, 5}, 0.0, 0},    {{0, 5}, 1e-9, 1},
      {{0, 5}, 0.9999, 1},   {{0, 0, 0}, 0.7, 0},  {{3, 0, 1}, 0.75, 0},
      {{3, 0, 1}, 0.76, 2},  {{}, 0.5, -1},
  };
  for (const auto& c : cases) {
    // Has to be in place before the executor is built, so that its generator comes from the
    // scripted factory.
    ScriptedDoublesScope draws({c.draw});
    int ran = -1, runs = 0;
    std::vector<WeightedChanceParam> params;
    for (size_t i = 0; i < c.weights.size(); ++i)
      params.emplace_back([&ran, &runs, i] { ran = int(i), ++runs; }, c.weights[i]);
    WeightedChanceExecutor executor(std::move(params));
    executor.Execute();
    EXPECT_EQ(ran, c.expected) << "draw " << c.draw << " over " << c.weights.size() << " weights";
    // Guards against a loop that goes on after the pick and runs a later candidate too.
    EXPECT_LE(runs, 1);
  }
}

// Weights 1, 1 and 2 of a sum of 4 give shares of 0.25, 0.25 and 0.5. With 40000 draws the
// standard deviation of a share is at most 0.0025, so a tolerance of 0.02 leaves chance failures
// out of practical reach.
TEST(WeightedChanceExecutorTest, WeightsOneOneTwoRunInProportion) {
  // The executor's own generator, unscripted.
  int counts[3] = {};
  std::vector<WeightedChanceParam> params;
  for (int i = 0; i < 3; ++i) params.emplace_back([&counts, i] { ++counts[i]; }, i == 2 ? 2.0 : 1.0);
  WeightedChanceExecutor executor(params);
  EXPECT_DOUBLE_EQ(executor.RatioSum(), 4.0);
  constexpr int n = 40000;
  for (int k = 0; k < n; ++k) executor.Execute();
  EXPECT_EQ(counts[0] + counts[1] + counts[2], n);
  EXPECT_NEAR(counts[0] / double(n), 0.25, 0.02);
  EXPECT_NEAR(counts[1] / double(n), 0.25, 0.02);
  EXPECT_NEAR(counts[2] / double(n), 0.50, 0.02);
}

// A draw of 0 picks the first candidate. Its empty action must neither be called nor pass the turn
// on to the second one.
TEST(WeightedChanceExecutorTest, ACandidateWithoutAnActionIsPickedButRunsNothing) {
  ScriptedDoublesScope draws({0.0});
  bool secondRan = false;
  WeightedChanceExecutor executor({WeightedChanceParam(nullptr, 1), WeightedChanceParam([&] { secondRan = true; }, 1)});
  executor.Execute();
  EXPECT_FALSE(secondRan);
}

TEST(RandomManagerTest, EachReadMovesTheSeedOnAndReseedsTheSharedSource) {
  engine::Engine engine;
  auto* manager = engine.Create("Random")->AddComponent<RandomManager>();
  EXPECT_EQ(RandomManager::Instance.get(), manager);

  manager->_seed = 41;
  const float first = manager->RandomValue();
  // The seed is raised first and then used: 41 becomes 42, and seeding the shared source with 42
  // by hand gives the same value again.
  EXPECT_EQ(manager->_seed, 42);
  engine::Random::InitState(42);
  EXPECT_EQ(first, engine::Random::value());
  EXPECT_GE(first, 0.f);
  EXPECT_LE(first, 1.f);

  manager->_seed = std::numeric_limits<int>::max();  // wraps instead of overflowing
  manager->RandomValue();
  EXPECT_EQ(manager->_seed, std::numeric_limits<int>::min());
  // `Instance` is static and outlasts this test, so it is cleared for whatever runs next.
  RandomManager::Instance = nullptr;
}

}  // namespace
