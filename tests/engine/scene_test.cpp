// Scenes: asynchronous single-mode loads, the order of teardown and build, persistent roots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "probe.hpp"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Routine;
using ::testing::ElementsAre;

// Registers two scenes whose objects all carry probes, so the journal shows teardown and build in
// order. Registering only stores the builder; nothing is created until a test loads the scene by
// name.
class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("Boot", [this] {
      GameObject* manager = MakeProbed("Manager");
      // Marks the root as persistent while the scene is being built, so a later load tears down
      // BootOnly but leaves Manager and its routine alone.
      engine.DontDestroyOnLoad(manager);
      MakeProbed("BootOnly");
    });
    engine.RegisterScene("Game", [this] {
      MakeProbed("Hud");
      MakeProbed("Hero");
    });
  }
  // Empties the journal and returns the lines that don't name the given hook. The dropped lines
  // are gone too, so a second call sees only what was written since.
  std::vector<std::string> Without(const std::string& hook) {
    std::vector<std::string> kept;
    for (auto& l : journal.Take())
      if (l.find(":" + hook) == std::string::npos) kept.push_back(l);
    return kept;
  }
};

// The persistent manager's load routine: asks for the load, checks at once, then once a frame.
Routine LoadGame(Probe& manager, std::shared_ptr<engine::AsyncOperation>* kept) {
  auto op = engine::Engine::current().LoadSceneAsync("Game");
  *kept = op;
  manager.Note(op->isDone() ? "done at once" : "loading");
  // The condition refers to op, a local of this coroutine, which stays valid while the routine is
  // suspended because it lives in the frame.
  auto done = engine::WaitUntil([&op] { return op->isDone(); });
  co_await done;
  manager.Note("loaded " + engine::Engine::current().activeSceneName() + " in frame " +
               std::to_string(engine::Time::frameCount()));
}

TEST_F(SceneTest, AsyncLoadDestroysTheOldSceneThenBuildsAndStartsTheNewOneBeforeReportingDone) {
  engine.LoadScene("Boot");
  runner.Step();
  Probe* manager = engine.Find("Manager")->GetComponent<Probe>();
  // The Ref turns false once its object is destroyed; a plain pointer could not be tested after
  // the load.
  engine::Ref<GameObject> bootOnly(engine.Find("BootOnly"));
  journal.Take();

  std::shared_ptr<engine::AsyncOperation> op;
  manager->StartRoutine(LoadGame(*manager, &op));
  EXPECT_THAT(journal.Take(), ElementsAre("Manager:loading"));
  // The load runs at the end of this frame, after the routine has tested its condition. So op is
  // done now, in frame 2, while the manager notes it in frame 3.
  runner.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FALSE(bootOnly);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  EXPECT_THAT(Without("update"), ElementsAre("BootOnly:disabled", "BootOnly:destroyed", "Hud:created", "Hud:enabled",
                                             "Hero:created", "Hero:enabled", "Hud:started", "Hero:started"));
  runner.Step();
  // The routine sees "done" in the next frame, when every new object has started.
  EXPECT_THAT(Without("update"), ElementsAre("Manager:loaded Game in frame 3"));
  EXPECT_EQ(engine.Find("Manager")->GetComponent<Probe>(), manager) << "the persistent root survives";
}

TEST_F(SceneTest, ASynchronousLoadAskedForDuringAFrameWaitsForTheEndOfThatFrame) {
  engine.LoadScene("Boot");
  Probe* bootOnly = engine.Find("BootOnly")->GetComponent<Probe>();
  bootOnly->onUpdate = [&](Probe& self) {
    engine.LoadScene("Game");
    self.Note("still here");  // the caller is not destroyed under its own feet
  };
  runner.Step();
  EXPECT_EQ(engine.activeSceneName(), "Game");
  const auto lines = journal.Take();
  const auto at = std::find(lines.begin(), lines.end(), "BootOnly:still here");
  ASSERT_NE(at, lines.end());
  // Compares positions in the journal: the line noted after the LoadScene call must come before
  // the old scene's first teardown hook.
  EXPECT_LT(at - lines.begin(), std::find(lines.begin(), lines.end(), "BootOnly:disabled") - lines.begin());
}

TEST_F(SceneTest, ALoadAskedForByTheNewScenesHooksRunsOnTheNextFrame) {
  int builds = 0;
  engine.RegisterScene("Again", [&] {
    ++builds;
    // The action is set after the probe's created and enabled hooks but before it starts, so each
    // build asks for exactly one more load: three frames give three builds.
    AddProbe(engine.Create("Reloader"), "Reloader")->onStarted = [&](Probe&) { engine.LoadSceneAsync("Again"); };
  });
  engine.LoadSceneAsync("Again");
  runner.Step(3);
  EXPECT_EQ(builds, 3) << "one load a frame, not a loop within one frame";
}

// An unknown name needs no frame to fail: the operation comes back done and failed, and the frame
// after it leaves Boot and its objects in place.
TEST_F(SceneTest, LoadingAnUnknownSceneFailsAtOnceAndLeavesTheSceneAlone) {
  engine.LoadScene("Boot");
  engine::LogCapture log;
  auto op = engine.LoadSceneAsync("Missing");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  runner.Step();
  EXPECT_EQ(engine.activeSceneName(), "Boot");
  EXPECT_NE(engine.Find("BootOnly"), nullptr);
  EXPECT_TRUE(log.Contains("Scene 'Missing' is not registered"));
}

}  // namespace
}  // namespace enginetest
