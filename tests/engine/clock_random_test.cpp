// Clocks (frame clock, wall clock, dates) and random sources.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "probe.hpp"

namespace enginetest {
namespace {

using engine::DateTime;

TEST_F(EngineTest, FrameClockScalesGameTimeAndKeepsRealTime) {
  struct Case {
    double scale;
    double delta;
    double expectedScale;
    double expectedDelta;
    double expectedUnscaled;
  };
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  // A scale is held to 0 to 100, with NaN taken as 0, so an infinite one turns 0.1 s into 10 s. A
  // negative, NaN or infinite delta counts as no time on both clocks.
  const Case cases[] = {
      {1, 0.1, 1, 0.1, 0.1},       {0.5, 0.1, 0.5, 0.05, 0.1}, {0, 0.1, 0, 0, 0.1},
      {-2, 0.1, 0, 0, 0.1},        {nan, 0.1, 0, 0, 0.1},      {inf, 0.1, 100, 10, 0.1},
      {1, -0.5, 1, 0, 0},          {1, nan, 1, 0, 0},          {1, inf, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", delta " << c.delta);
    engine::Time::SetTimeScale(c.scale);
    // Both clocks keep running from case to case, so each case checks the difference and not the
    // total.
    const double time = engine::Time::time(), real = engine::Time::unscaledTime();
    engine.Step(c.delta);
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), c.expectedScale);
    EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), c.expectedDelta);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledDeltaTime(), c.expectedUnscaled);
    EXPECT_DOUBLE_EQ(engine::Time::time() - time, c.expectedDelta);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime() - real, c.expectedUnscaled);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), engine::Time::unscaledTime());
  }
}

TEST_F(EngineTest, WallClockMovesApartFromFramesUnlessAskedToFollowThem) {
  const DateTime start = DateTime::FromCivil(2026, 3, 1, 23, 59, 59, 750);
  runner.wallClock()->Set(start);
  runner.Step(10);
  EXPECT_EQ(engine::Time::Now(), start);
  // 23:59:59.750 plus a quarter second carries through to the next day. The ten frames before it
  // must have added nothing.
  runner.wallClock()->Advance(0.25);
  EXPECT_EQ(engine::Time::Now().ToString(), "2026-03-02 00:00:00.000");
  runner.wallClockFollowsFrames = true;
  runner.Step(3);
  // 0.25 s from Advance plus three frames of 0.1 s; the ten earlier frames are not made up for
  // once following is switched on.
  EXPECT_DOUBLE_EQ(engine::Time::Now().SecondsSince(start), 0.55);
  EXPECT_EQ(engine::Time::Now().kind, DateTime::Kind::Local);
}

TEST(DateTimeTest, CivilRoundTripAndArithmeticAreSafeForAnyTicks) {
  const DateTime leap = DateTime::FromCivil(2024, 2, 29, 13, 5, 9, 42);
  const DateTime::Civil c = leap.ToCivil();
  EXPECT_EQ((std::array{c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond}),
            (std::array{2024, 2, 29, 13, 5, 9, 42}));
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
  // Ticks count from the start of year 1, ten million to the second: 719162 days of 86400 s lie
  // before 1970.
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621355968000000000);
  EXPECT_EQ(leap.AddSeconds(0.001).ToCivil().millisecond, 43);
  EXPECT_DOUBLE_EQ(leap.AddSeconds(-86400.5).SecondsSince(leap), -86400.5);

  // Ticks read from a save are outside input: no overflow, no out-of-range calendar.
  const DateTime low{std::numeric_limits<int64_t>::min(), DateTime::Kind::Utc};
  const DateTime high{std::numeric_limits<int64_t>::max(), DateTime::Kind::Utc};
  // The two ends are about 1.8e19 ticks apart, more than int64_t holds, so the difference cannot
  // be taken in integers. In seconds it is about 1.8e12.
  EXPECT_GT(high.SecondsSince(low), 1e12);
  EXPECT_LT(low.SecondsSince(high), -1e12);
  // Results are held between tick 0 and MaxTicks, and a NaN step leaves the date as it was. A
  // start beyond the range, like high, is brought back into it as well.
  EXPECT_EQ(leap.AddSeconds(1e300).ticks, DateTime::MaxTicks);
  EXPECT_EQ(leap.AddSeconds(-1e300).ticks, 0);
  EXPECT_EQ(leap.AddSeconds(std::nan("")), leap);
  EXPECT_EQ(high.AddSeconds(1).ticks, DateTime::MaxTicks);
  EXPECT_EQ(low.ToCivil().year, 1);
  EXPECT_EQ(high.ToString(), "9999-12-31 23:59:59.999");
}

TEST(RandomTest, SharedSourceFloatRangeIsInclusiveAndIntRangeExcludesTheTop) {
  engine::XorShiftRandom r(7);
  // Starting the two the wrong way round makes the first draw replace them both, unless it is an
  // end value itself.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    const float u = r.value();
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(3, 9));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed integer range gives its first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
  // The width of this range is 2^32 - 1, which overflows an int, so the source has to work it out
  // in a wider or unsigned type.
  for (int i = 0; i < 100; ++i) EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
  engine::XorShiftRandom a(42), b(0);
  // Reseeding must replace all of the state: b, made with another seed, has to match a generator
  // constructed with 42.
  b.InitState(42);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  engine::XorShiftRandom c(43);
  int same = 0;
  // Two unrelated sequences still agree now and then, about once in 1000 draws, so a few matches
  // are allowed.
  for (int i = 0; i < 50; ++i) same += a.Range(0, 1000) == c.Range(0, 1000);
  EXPECT_LT(same, 5);
}

TEST_F(EngineTest, SharedSourceIsReplaceableAndSeedableThroughTheFacade) {
  auto scripted = std::make_unique<engine::ScriptedRandom>();
  scripted->PushFloat(0.75f);
  // Floats and ints are queued apart, and each kind of Range call takes from its own queue.
  scripted->PushInt(4);
  engine.SetRandom(std::move(scripted));
  EXPECT_EQ(engine::Random::Range(0.f, 1.f), 0.75f);
  EXPECT_EQ(engine::Random::Range(0, 10), 4);
  EXPECT_EQ(engine::Random::Range(3, 10), 3) << "an empty script gives the low end";

  engine.SetRandom(std::make_unique<engine::XorShiftRandom>());
  // The facade seeds whichever source the engine holds at the time, so the generator has to be
  // installed first.
  engine::Random::InitState(9);
  const int first = engine::Random::Range(0, 1 << 30);
  engine::Random::InitState(9);
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), first);
}

TEST(RandomTest, DoubleGeneratorsAreSeparateHalfOpenAndInjectable) {
  // The same seed must keep both sources in step, draw for draw, though their calls alternate:
  // they share no state.
  engine::StdDoubleSource seeded(5), again(5);
  for (int i = 0; i < 10000; ++i) {
    const double v = seeded.NextDouble();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    ASSERT_EQ(v, again.NextDouble());
  }
  auto one = engine::NewDoubleSource(), two = engine::NewDoubleSource();
  EXPECT_NE(one->NextDouble(), two->NextDouble()) << "unseeded generators do not share a sequence";

  struct Fixed final : engine::DoubleSource {
    double NextDouble() override { return 0.25; }
  };
  // The factory is shared by the whole process and outlives this test, so the one it replaces is
  // kept and put back below. Otherwise later tests would go on drawing 0.25.
  auto previous = engine::SetDoubleSourceFactory([] { return std::make_unique<Fixed>(); });
  EXPECT_EQ(engine::NewDoubleSource()->NextDouble(), 0.25);
  engine::SetDoubleSourceFactory(std::move(previous));
  EXPECT_NE(engine::NewDoubleSource()->NextDouble(), 0.25);
}

// A seeded run makes its generators in the same order each time: the same seed gives the same
// generators in that order, another seed others, and going back to unseeded draws afresh.
TEST(RandomTest, SeededGeneratorsRepeatInTheOrderTheyAreMade) {
  auto drawsAfterSeeding = [](std::optional<uint64_t> seed) {
    // Seeding restarts the order in which generators get their seeds, so it has to come before the
    // first one is made.
    engine::SeedDoubleSources(seed);
    std::vector<double> draws;
    for (int made = 0; made < 3; ++made) {
      auto source = engine::NewDoubleSource();
      draws.push_back(source->NextDouble());
      draws.push_back(source->NextDouble());
    }
    return draws;
  };
  const std::vector<double> first = drawsAfterSeeding(7);
  EXPECT_EQ(drawsAfterSeeding(7), first);
  EXPECT_NE(drawsAfterSeeding(8), first);
  // Each generator adds two draws, so indices 0 and 2 are the first draws of the first and second
  // generators.
  EXPECT_NE(first[0], first[2]) << "each generator gets a seed of its own";
  const std::vector<double> unseeded = drawsAfterSeeding(std::nullopt);
  // This last call also leaves the process unseeded for the tests that run after it.
  EXPECT_NE(drawsAfterSeeding(std::nullopt), unseeded);
}

}  // namespace
}  // namespace enginetest
