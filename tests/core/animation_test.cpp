/*
 * Checks animation ids against an animator's own lookups, and the random start of a state against
 * scripted random sources. The start tests run frames of zero length, so the normalised time they
 * read comes from the requested start and not from playback. One frame enters the state and makes
 * the request, and the next one applies it, which is why the tests step before they read the time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/animation_hash.hpp"
#include "core/randomize_animation_start.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace {

// An animated object whose controller is in place before it comes to life (an animator enabled
// without a controller never joins the engine's animation pass).
engine::Animator* MakeAnimator(engine::Engine& engine, std::shared_ptr<const engine::AnimatorController> controller) {
  // The scope holds back the object's coming to life until it ends, after the controller has been
  // set.
  engine::Engine::BuildScope scope(engine);
  auto* animator = engine.Create("Animated")->AddComponent<engine::Animator>();
  animator->SetController(std::move(controller));
  return animator;
}

// No frame runs in this test; it only asks the animator whether it knows the ids of names declared
// through the builder.
TEST(AnimationHashTest, IdsAreTheAnimatorsOwnIdsOfTheNamesAndAllDistinct) {
  engine::AnimatorBuilder b("Hero");
  b.Trigger("Close").Bool("FastChop2").Bool("Upgrade");
  b.State("Chop", 1.f);
  engine::Engine engine;
  auto* animator = engine.Create("Hero")->AddComponent<engine::Animator>();
  animator->SetController(b.Build());
  EXPECT_TRUE(animator->HasParameter(AnimationHash::Close));
  EXPECT_TRUE(animator->HasParameter(AnimationHash::FastChop2));
  EXPECT_TRUE(animator->HasParameter(AnimationHash::Upgrade));
  // Only `FastChop2` was declared, so this shows that the lookup tells the two similar names
  // apart.
  EXPECT_FALSE(animator->HasParameter(AnimationHash::FastChop));
  EXPECT_TRUE(animator->HasState(0, AnimationHash::Chop));

  // A set drops duplicates, so 23 listed ids leave 23 entries only if no two names share an id.
  const std::set<int32_t> ids{
      AnimationHash::IsActive, AnimationHash::Active,   AnimationHash::Close,     AnimationHash::Hide,
      AnimationHash::Reset,    AnimationHash::Ready,    AnimationHash::Disabled,  AnimationHash::Hover,
      AnimationHash::Scout,    AnimationHash::Normal,   AnimationHash::Change,    AnimationHash::Upgrade,
      AnimationHash::Hold,     AnimationHash::Tap,      AnimationHash::Chop,      AnimationHash::FastChop,
      AnimationHash::FastChop2, AnimationHash::Chainsaw, AnimationHash::SlowChop, AnimationHash::Random,
      AnimationHash::ClickingSpeed, AnimationHash::Hit, AnimationHash::Destroyed};
  EXPECT_EQ(ids.size(), 23u);
}

// Answers every float draw with the top of its range and remembers the ranges asked for.
class TopOfRangeRandom final : public engine::RandomSource {
 public:
  // The vector belongs to the caller and has to stay alive for as long as draws are made.
  explicit TopOfRangeRandom(std::vector<float>* tops) : tops_(tops) {}
  float Range(float, float max) override {
    tops_->push_back(max);
    return max;
  }
  // Integer draws get the lower bound and are not recorded, so `tops` counts float draws alone.
  int Range(int min, int) override { return min; }
  float value() override { return 1; }
  void InitState(int) override {}

 private:
  std::vector<float>* tops_;
};

class RandomizeAnimationStartTest : public ::testing::TestWithParam<float> {
 protected:
  // The random source is installed before the animator exists, so the very first draw is already
  // recorded.
  void SetUp() override {
    engine.SetRandom(std::make_unique<TopOfRangeRandom>(&tops));
    engine::AnimatorBuilder b("Idle");
    b.State("Idle", GetParam(), true).Behaviour<RandomizeAnimationStart>();
    animator = MakeAnimator(engine, b.Build());
  }

  float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine, 0.0};  // frames without time: only the requests move it
  std::vector<float> tops;
  engine::Animator* animator = nullptr;
};

// The drawn number is used as normalised time just as it is. For a state of 2 seconds the draw is
// 2, and the expected normalised time is 2 as well, not 1.
TEST_P(RandomizeAnimationStartTest, TheFirstEntryStartsAtADrawUpToTheLengthInSecondsLaterEntriesPlayNormally) {
  const float length = GetParam();
  runner.Step();  // enters the state; the randomised start is asked for
  EXPECT_EQ(tops, std::vector<float>{length});
  runner.Step();  // the request takes effect
  EXPECT_FLOAT_EQ(Time(), length);

  // Enters the same state again from its start. Two frames leave room for a second request to be
  // made and applied, so an unchanged draw count and a time of 0 show that none was.
  animator->Play("Idle", 0, 0);
  runner.Step(2);
  EXPECT_EQ(tops.size(), 1u);
  EXPECT_FLOAT_EQ(Time(), 0);
}

// One length lies below 1 and one above, so a mix-up of seconds with a fixed range of 0 to 1 would
// show.
INSTANTIATE_TEST_SUITE_P(Lengths, RandomizeAnimationStartTest, ::testing::Values(0.5f, 2.f));

TEST(RandomizeAnimationStartLayerTest, TheStartIsReplayedOnLayerZeroWhateverLayerReportedIt) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine, 0.0};
  auto scripted = std::make_unique<engine::ScriptedRandom>();
  scripted->PushFloat(0.25f);
  engine.SetRandom(std::move(scripted));
  engine::AnimatorBuilder b("Idle");
  // The state carries no behaviour of its own, which leaves the single scripted draw of 0.25 for
  // the direct call below.
  b.State("Idle", 1.f, true);
  auto* animator = MakeAnimator(engine, b.Build());
  runner.Step();

  RandomizeAnimationStart behaviour;
  // Reports layer 3 although the state was read from layer 0; the 0.25 must still turn up on layer
  // 0.
  behaviour.OnStateEnter(*animator, animator->GetCurrentAnimatorStateInfo(0), 3);
  runner.Step();
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

}  // namespace
