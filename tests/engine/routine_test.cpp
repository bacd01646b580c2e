// Timed routines: when each kind of wait resumes, order, ownership and failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "probe.hpp"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Routine;
using engine::Time;
using ::testing::ElementsAre;

// Sets a flag when the routine's frame is freed (a local of the coroutine).
struct FrameSentinel {
  bool* freed;
  ~FrameSentinel() { *freed = true; }
};

// Notes "<tag>:begin", waits once, notes "<tag>:resumed@<frame>".
Routine WaitOnce(Probe& p, std::function<engine::detail::WaitAwaiter()> wait) {
  p.Note("begin");
  // The wait function is a by-value parameter, so its copy lives in the coroutine frame and a
  // lambda passed as a temporary may die as soon as the routine is started. Calling it here, not
  // in the caller, makes the wait object inside the routine.
  co_await wait();
  p.Note("resumed@" + std::to_string(Time::frameCount()));
}

// Gives each test a quiet probe "R" on an active object, with one frame already run and an empty
// journal. Frame numbers in the expectations count from there: a routine that waits one frame
// resumes in frame 2.
class RoutineTest : public EngineTest {
 protected:
  Probe* owner = nullptr;
  void SetUp() override {
    owner = AddProbe(engine.Create("Owner"), "R");
    // With the hooks quiet, the journal holds only what routines and test actions note, so
    // whole-journal comparisons stay short.
    owner->quietHooks = true;
    runner.Step();  // frame 1; routines below start between frames 1 and 2
    // Drops the lines that the probe's hooks wrote before quietHooks was switched on.
    journal.Take();
  }
};

// Runs each kind of wait on the same engine and compares the frame it resumes in with the frame it
// was started in.
TEST_F(RoutineTest, EachWaitResumesOnTheExpectedFrame) {
  bool flag = false;
  struct Case {
    const char* name;
    // A factory and not a ready wait, so that WaitOnce makes a fresh one inside its routine. Some
    // cases capture the local flag by reference, which holds because their routines end within the
    // loop turn.
    std::function<engine::detail::WaitAwaiter()> wait;
    // At 0.5 a frame adds 0.05 s of game time, so 0.25 s takes five frames. At 0 only the
    // real-time wait can still end, after three frames of 0.1 s.
    double timeScale;
    uint64_t framesLater;  // the frame it resumes in, counted from the frame it was started in
  };
  // Frames of 0.1 s; the flag is set just before the fourth frame.
  const Case cases[] = {
      {"next frame", [] { return engine::NextFrame(); }, 1, 1},
      {"0 s still yields a frame", [] { return engine::WaitForSeconds(0); }, 1, 1},
      {"0.25 s of game time", [] { return engine::WaitForSeconds(0.25); }, 1, 3},
      {"0.3 s exactly, summed from 0.1-s frames", [] { return engine::WaitForSeconds(0.3); }, 1, 3},
      {"game time at half speed", [] { return engine::WaitForSeconds(0.25); }, 0.5, 5},
      {"real time ignores the scale", [] { return engine::WaitForSecondsRealtime(0.25); }, 0, 3},
      {"NaN seconds wait one frame", [] { return engine::WaitForSeconds(std::nan("")); }, 1, 1},
      {"condition already true: no yield", [] { return engine::WaitUntil([] { return true; }); }, 1, 0},
      {"condition set before frame 4", [&] { return engine::WaitUntil([&] { return flag; }); }, 1, 4},
      {"while the condition holds", [&] { return engine::WaitWhile([&] { return !flag; }); }, 1, 4},
  };
  // The engine is shared by all cases, so each turn sets the flag and the time scale anew and
  // measures from its own base frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flag = false;
    engine.clock().SetTimeScale(c.timeScale);
    const uint64_t base = Time::frameCount();
    owner->StartRoutine(WaitOnce(*owner, c.wait));
    ASSERT_EQ(journal.lines.at(0), "R:begin") << "the first segment runs at once";
    // Six frames are one more than the slowest case needs, so a late or repeated resume would also
    // show up in the journal.
    for (int f = 0; f < 6; ++f) {
      if (Time::frameCount() - base == 3) flag = true;  // seen by the routines of frame base + 4
      runner.Step();
    }
    EXPECT_THAT(journal.Take(), ElementsAre("R:begin", "R:resumed@" + std::to_string(base + c.framesLater)));
  }
}

// At scale 0 twenty frames add no game time, so even a 0.1 s wait stays pending and the routine
// still counts as running.
TEST_F(RoutineTest, GameTimeWaitDoesNotAdvanceAtScaleZero) {
  engine.clock().SetTimeScale(0);
  owner->StartRoutine(WaitOnce(*owner, [] { return engine::WaitForSeconds(0.1); }));
  runner.Step(20);
  EXPECT_THAT(journal.Take(), ElementsAre("R:begin"));
  EXPECT_EQ(engine.runningRoutines(), 1u);
}

TEST_F(RoutineTest, AKeptWaitWaitsItsFullLengthEveryTime) {
  auto ticker = [](Probe& p) -> Routine {
    auto every = engine::WaitForSeconds(0.3);  // one wait object, awaited again and again
    for (int i = 0; i < 3; ++i) {
      // Each co_await must start the full 0.3 s again. Started after frame 1, the ticks fall three
      // frames apart, in 4, 7 and 10; a wait that kept its first deadline would tick in 4 and then
      // without a pause.
      co_await every;
      p.Note("tick@" + std::to_string(Time::frameCount()));
    }
  };
  owner->StartRoutine(ticker(*owner));
  runner.Step(10);
  EXPECT_THAT(journal.Take(), ElementsAre("R:tick@4", "R:tick@7", "R:tick@10"));
}

// The routines start after frame 2. Frame 3 runs R's update and then the three one-frame waits in
// start order, R, O, R, although their owners alternate; the 0.2 s wait was started first but
// resumes in frame 4.
TEST_F(RoutineTest, RoutinesWakingInTheSameFrameResumeAfterTheUpdatesInStartOrder) {
  Probe* other = AddProbe(engine.Create("Other"), "O");
  other->quietHooks = true;
  runner.Step();
  journal.Take();
  owner->onUpdate = [](Probe& p) { p.Note("update"); };
  auto next = [] { return engine::NextFrame(); };
  owner->StartRoutine(WaitOnce(*owner, [] { return engine::WaitForSeconds(0.2); }));
  owner->StartRoutine(WaitOnce(*owner, next));
  other->StartRoutine(WaitOnce(*other, next));
  owner->StartRoutine(WaitOnce(*owner, next));
  runner.Step(2);
  const uint64_t f = Time::frameCount();
  const std::string one = "resumed@" + std::to_string(f - 1), two = "resumed@" + std::to_string(f);
  EXPECT_THAT(journal.Take(), ElementsAre("R:begin", "R:begin", "O:begin", "R:begin", "R:update", "R:" + one,
                                          "O:" + one, "R:" + one, "R:update", "R:" + two));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutinesAndFreesTheirFrames) {
  // The lambda captures nothing and takes the flag as a parameter, so the coroutine frame holds
  // all it needs. The loop has no exit: the sentinel can only be destroyed when the engine frees
  // the suspended frame.
  auto forever = [](bool* freed) -> Routine {
    FrameSentinel sentinel{freed};
    while (true) co_await engine::NextFrame();
  };
  bool freedByDeactivation = false, freedByDisabling = false, freedByDestruction = false;
  owner->StartRoutine(forever(&freedByDeactivation));
  runner.Step();
  owner->gameObject().SetActive(false);
  EXPECT_TRUE(freedByDeactivation) << "stopped at once";
  EXPECT_EQ(engine.runningRoutines(), 0u);
  owner->gameObject().SetActive(true);
  runner.Step();
  EXPECT_EQ(engine.runningRoutines(), 0u) << "a stopped routine does not come back with its owner";

  owner->StartRoutine(forever(&freedByDisabling));
  owner->SetEnabled(false);  // a disabled component keeps its routines
  runner.Step();
  EXPECT_FALSE(freedByDisabling);

  Probe* doomed = AddProbe(engine.Create("Doomed"), "D");
  doomed->StartRoutine(forever(&freedByDestruction));
  engine.Destroy(&doomed->gameObject());
  runner.Step();
  EXPECT_TRUE(freedByDestruction);
  // The one left is the routine of the disabled owner; the doomed object's routine is gone.
  EXPECT_EQ(engine.runningRoutines(), 1u);

  engine::LogCapture log;
  GameObject* off = engine.Create("Off");
  off->SetActive(false);
  bool freedUnstarted = false;
  EXPECT_FALSE(AddProbe(off, "Off")->StartRoutine(forever(&freedUnstarted))) << "refused on an inactive object";
  // The sentinel is a local of the body, so dropping a coroutine that never got that far leaves
  // the flag unset.
  EXPECT_FALSE(freedUnstarted) << "its body never ran";
  EXPECT_TRUE(log.Contains("Routine not started: Off is not active"));
}

TEST_F(RoutineTest, StoppingOneRoutineAndAskingWhetherItRuns) {
  auto stopper = [](Probe& p, engine::RoutineHandle* self) -> Routine {
    co_await engine::NextFrame();
    p.StopRoutine(*self);  // stops itself while running: the frame is freed once it suspends
    co_await engine::NextFrame();
    p.Note("after stop");
  };
  engine::RoutineHandle self;
  // The first segment runs before StartRoutine returns, when self is still empty. The routine
  // reads it through the pointer only after its first wait, when this assignment is done.
  self = owner->StartRoutine(stopper(*owner, &self));
  const engine::RoutineHandle waiting = owner->StartRoutine(WaitOnce(*owner, [] { return engine::WaitForSeconds(5); }));
  EXPECT_TRUE(owner->IsRoutineRunning(self));
  owner->StopRoutine(waiting);
  EXPECT_FALSE(owner->IsRoutineRunning(waiting));
  // Three frames are enough to reach "after stop" if the stop had failed, so its absence from the
  // journal below means something.
  runner.Step(3);
  EXPECT_FALSE(owner->IsRoutineRunning(self));
  EXPECT_THAT(journal.Take(), ElementsAre("R:begin"));
  // A default-made handle names no routine, and asking about it is allowed.
  EXPECT_FALSE(owner->IsRoutineRunning({}));
}

// One routine throws from its body and one from its wait condition, while a third must still
// finish. Started after frame 1, its 0.5 s end in frame 6, after both failures.
TEST_F(RoutineTest, AFailingStepOrConditionEndsThatRoutineOnlyAndIsLoggedOnce) {
  engine::LogCapture log;
  auto failing = [](Probe& p) -> Routine {
    co_await engine::NextFrame();
    p.Note("failing");
    throw std::runtime_error("step failed");
  };
  auto badCondition = [](Probe& p) -> Routine {
    co_await engine::NextFrame();
    co_await engine::WaitUntil([&p] {
      // The fixture's owner has this name, so the condition throws at its first test and the lines
      // after the wait are not reached.
      if (p.gameObject().name() == "Owner") throw std::runtime_error("condition failed");
      return true;
    });
    p.Note("never");
  };
  owner->StartRoutine(failing(*owner));
  owner->StartRoutine(badCondition(*owner));
  owner->StartRoutine(WaitOnce(*owner, [] { return engine::WaitForSeconds(0.5); }));
  runner.Step(8);
  EXPECT_EQ(log.Count("step failed"), 1u);
  EXPECT_EQ(log.Count("condition failed"), 1u);
  EXPECT_THAT(journal.Take(), ElementsAre("R:begin", "R:failing", "R:resumed@6"));
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(RoutineTest, AConditionThatDeactivatesItsOwnerDoesNotFreeItselfWhileRunning) {
  auto selfStopping = [](Probe& p) -> Routine {
    co_await engine::NextFrame();
    // The capture with a destructor makes a use of the freed frame visible to the sanitizer.
    auto stopsItself = engine::WaitUntil([&p, big = std::string(64, 'x'), calls = 0]() mutable {
      // The first test runs inside the routine; the second is the frame loop's, which must keep
      // the frame alive while this stops the routine from inside its own condition.
      if (++calls == 2) p.gameObject().SetActive(false);
      // The string has 64 characters, so this is false each time and the wait cannot end by
      // itself. It also reads captured state after the deactivation, which needs the frame to be
      // alive still.
      return big.empty();
    });
    co_await stopsItself;
    p.Note("never");
  };
  owner->StartRoutine(selfStopping(*owner));
  runner.Step(3);
  EXPECT_EQ(engine.runningRoutines(), 0u);
  EXPECT_FALSE(owner->gameObject().activeSelf());
}

}  // namespace
}  // namespace enginetest
