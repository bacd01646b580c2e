// Object life cycle: the order of the hooks, activation, deferred destruction and weak handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.hpp"
#include "probe.hpp"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(EngineTest, BuiltObjectsAreCreatedAndEnabledInDefinitionOrderThenStartedBeforeTheFirstUpdate) {
  {
    // While the scope is open, hooks are held back; they run when the block closes. Objects made
    // without a scope run their created and enabled hooks at once.
    engine::Engine::BuildScope scope(engine);
    GameObject* a = MakeProbed("A");
    MakeProbed("C");
    MakeProbed("B", a);  // defined after C, but a child of A: depth-first order puts it before C
    EXPECT_THAT(journal.lines, IsEmpty()) << "no hook may run before the scope ends";
  }
  EXPECT_THAT(journal.Take(), ElementsAre("A:created", "A:enabled", "B:created", "B:enabled", "C:created", "C:enabled"));
  runner.Step();
  // Starting is a separate pass over all new objects, so an update may rely on the others having
  // been started.
  EXPECT_THAT(journal.Take(), ElementsAre("A:started", "B:started", "C:started", "A:update", "B:update", "C:update"));
  runner.Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:update", "B:update", "C:update"));
}

TEST_F(EngineTest, ActivationRunsEnableAndDisableHooksAtOnceAndOnlyOnChange) {
  GameObject* parent = MakeProbed("P");
  GameObject* child = MakeProbed("C", parent);
  GameObject* sleeper = engine.Create("S", parent);
  // Deactivated before the probe is added, so that none of the probe's hooks has run yet.
  sleeper->SetActive(false);
  AddProbe(sleeper, "S");
  // This step gets the start hooks out of the way, and Take() discards what was noted so far.
  runner.Step();
  journal.Take();

  parent->SetActive(false);
  // Both lines are there without a Step: the hooks run inside SetActive, the parent's before the
  // child's.
  EXPECT_THAT(journal.Take(), ElementsAre("P:disabled", "C:disabled"));
  parent->SetActive(false);
  child->SetActive(true);  // already active itself: nothing changes while its parent is off
  EXPECT_THAT(journal.Take(), IsEmpty());
  runner.Step();
  EXPECT_THAT(journal.Take(), IsEmpty()) << "inactive objects get no update";

  parent->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("P:enabled", "C:enabled")) << "S stays inactive and uncreated";
  parent->SetActive(true);
  EXPECT_THAT(journal.Take(), IsEmpty());

  sleeper->SetActive(true);  // first time active: created now, started before its first update
  EXPECT_THAT(journal.Take(), ElementsAre("S:created", "S:enabled"));
  runner.Step();
  // S joins the start pass of the next frame, so its started line precedes even the update of its
  // parent.
  EXPECT_THAT(journal.Take(), ElementsAre("S:started", "P:update", "C:update", "S:update"));
}

TEST_F(EngineTest, DisabledComponentIsCreatedButNotEnabledOrStartedUntilEnabled) {
  GameObject* o = engine.Create("O");
  // On an active object AddProbe would run the hooks at once, before SetEnabled(false) could take
  // effect.
  o->SetActive(false);
  Probe* p = AddProbe(o, "O");
  p->SetEnabled(false);
  o->SetActive(true);
  runner.Step();
  // Creation depends on the object being active, not on the component being enabled; enabling and
  // starting need both.
  EXPECT_THAT(journal.Take(), ElementsAre("O:created"));
  p->SetEnabled(true);
  EXPECT_THAT(journal.Take(), ElementsAre("O:enabled"));
  runner.Step();
  EXPECT_THAT(journal.Take(), ElementsAre("O:started", "O:update"));
  // Switching off and on between frames runs both hooks at once, but does not make the component
  // start again.
  p->SetEnabled(false);
  p->SetEnabled(true);
  runner.Step();
  EXPECT_THAT(journal.Take(), ElementsAre("O:disabled", "O:enabled", "O:update")) << "started only once";
}

TEST_F(EngineTest, DisableActionsRunInOrderAfterEveryOnDisabledAndBeforeOnDestroyed) {
  GameObject* o = MakeProbed("O");
  Probe* p = o->GetComponent<Probe>();
  // The first action throws on purpose, to show that the second one still runs and that the
  // failure is logged.
  p->WhenDisabled([&] {
    p->Note("first");
    throw std::runtime_error("first action failed");
  });
  p->WhenDisabled([&] { p->Note("second"); });
  runner.Step();
  journal.Take();
  engine::LogCapture log;

  p->SetEnabled(false);
  EXPECT_THAT(journal.Take(), ElementsAre("O:disabled", "O:first", "O:second")) << "a failing action stops no other";
  EXPECT_EQ(log.Count("first action failed"), 1u);
  p->SetEnabled(true);
  o->SetActive(false);
  // The actions stay registered after they have run, and deactivating the object triggers them
  // just as disabling the component does.
  EXPECT_THAT(journal.Take(), ElementsAre("O:enabled", "O:disabled", "O:first", "O:second"));
  o->SetActive(true);
  journal.Take();

  engine.Destroy(o);
  runner.Step();
  EXPECT_THAT(journal.Take(), ElementsAre("O:disabled", "O:first", "O:second", "O:destroyed"));
}

TEST_F(EngineTest, DestructionIsDeferredToTheEndOfTheFrameAndLeavesTheParentAtOnce) {
  GameObject* parent = MakeProbed("P");
  GameObject* doomed = MakeProbed("D", parent);
  MakeProbed("K", doomed);
  // Made after the doomed tree, so its update falls after the Destroy call and shows that the
  // frame carries on for the others.
  MakeProbed("Late");
  Ref<GameObject> handle(doomed);
  Probe* parentProbe = parent->GetComponent<Probe>();
  runner.Step();
  journal.Take();

  // Destroy is called in the middle of the update pass, with the doomed tree's own updates still
  // to come in that frame.
  parentProbe->onUpdate = [&](Probe&) {
    engine.Destroy(doomed);
    // The parent lets go of the child inside Destroy, so code that counts children does not see
    // the dying one.
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_TRUE(handle) << "the object counts as live until the end of the frame";
    EXPECT_TRUE(doomed->markedForDestruction());
  };
  runner.Step();
  // No update for D and K after the mark; the disable hooks of the whole tree come before any
  // destroy hook.
  EXPECT_THAT(journal.Take(),
              ElementsAre("P:update", "Late:update", "D:disabled", "K:disabled", "D:destroyed", "K:destroyed"));
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.get(), nullptr);
  // Going through an emptied handle throws instead of touching freed memory.
  EXPECT_THROW(handle->name(), engine::NullReference);
}

TEST_F(EngineTest, ObjectMarkedForDestructionGetsNoStartAndNoUpdate) {
  // The rejected duplicate: it destroys itself while being created.
  {
    // The scope delays the created hook until onCreated has been set; without it the hook would
    // run inside AddProbe.
    engine::Engine::BuildScope scope(engine);
    Probe* p = AddProbe(engine.Create("Dup"), "Dup");
    p->onCreated = [&](Probe& self) { engine.Destroy(&self.gameObject()); };
  }
  // Made and destroyed in the same frame, before its start.
  GameObject* brief = MakeProbed("Brief");
  engine.Destroy(brief);
  runner.Step();
  // Disable hooks pair with enable hooks: Dup was marked before being enabled, so it is destroyed
  // without a disabled line, while Brief had been enabled and gets one. Neither is started.
  EXPECT_THAT(journal.Take(), ElementsAre("Dup:created", "Brief:created", "Brief:enabled", "Dup:destroyed",
                                          "Brief:disabled", "Brief:destroyed"));
}

TEST_F(EngineTest, HooksThatGrowADyingTreeStillGetEveryPartDisabledAndDestroyed) {
  GameObject* root = MakeProbed("R");
  Probe* p = root->GetComponent<Probe>();
  GameObject* outsider = MakeProbed("O");
  Ref<GameObject> adopted(outsider);
  Ref<Probe> added;
  // This hook runs while the tree is being torn down and adds to it in three ways: a component, a
  // child and an object from outside.
  p->onDisabled = [&](Probe& self) {
    added = Ref<Probe>(self.gameObject().AddComponent<Probe>(journal, "Added"));
    engine.Create("Child", &self.gameObject());
    outsider->SetParent(&self.gameObject());
  };
  runner.Step();
  journal.Take();
  engine.Destroy(root);
  runner.Step();
  // O still gets its update because it joins the dying tree only at the end of the frame. "Added"
  // leaves no line at all: it was never created, so it has nothing to disable or destroy, yet its
  // handle is cleared.
  EXPECT_THAT(journal.Take(), ElementsAre("O:update", "R:disabled", "O:disabled", "R:destroyed", "O:destroyed"));
  EXPECT_FALSE(added);
  EXPECT_FALSE(adopted) << "an object moved under a dying object goes with it";
  EXPECT_EQ(engine.roots().size(), 0u);
}

TEST_F(EngineTest, FailureInAnyHookIsLoggedAndTheFrameGoesOn) {
  engine::LogCapture log;
  const Probe::Action fail = [](Probe&) { throw std::runtime_error("boom"); };
  Ref<Probe> dangling;
  {
    engine::Engine::BuildScope scope(engine);
    // Walks over pointers to the probe's action members, which makes four objects, each failing in
    // a different hook.
    for (auto hook : {&Probe::onCreated, &Probe::onEnabled, &Probe::onStarted, &Probe::onUpdate})
      AddProbe(engine.Create("Bad"), "Bad")->*hook = fail;
    // The handle is empty, so this throws in both frames.
    AddProbe(engine.Create("Reader"), "Reader")->onUpdate = [&](Probe&) { dangling->Note("never"); };
    MakeProbed("Good");
  }
  runner.Step(2);
  // The sum is 1 + 1 + 1 + 2 = 5 over two frames.
  EXPECT_EQ(log.Count("boom"), 5u) << "created, enabled and started once each, update in both frames";
  EXPECT_EQ(log.Count("destroyed or was never set"), 2u) << "a null handle is a failure like any other";
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Good:update"), 2);
  // All four are started, including those whose created or enabled hook threw before.
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Bad:started"), 4) << "a failed hook stops nothing";
}

TEST_F(EngineTest, InstantiateRunsHooksAfterTheBuilderAndLogsABuilderFailure) {
  engine::LogCapture log;
  // The builder runs to its end before any hook of the new tree, which is why "built" comes first
  // in the journal even though the probes were added before it.
  engine::Prefab cell{"Cell", [&](GameObject& root) {
                        AddProbe(&root, "Cell");
                        AddProbe(engine.Create("Icon", &root), "Icon");
                        journal.Add("built");
                      }};
  GameObject* list = engine.Create("List");
  GameObject* copy = engine.Instantiate(cell, list);
  EXPECT_THAT(journal.Take(), ElementsAre("built", "Cell:created", "Cell:enabled", "Icon:created", "Icon:enabled"));
  EXPECT_EQ(copy->parent(), list);
  // Find takes a path of names separated by slashes, relative to the object it is called on.
  EXPECT_EQ(list->Find("Cell/Icon"), copy->child(0));

  engine::Prefab broken{"Broken", [&](GameObject& root) {
                          AddProbe(&root, "Broken");
                          throw std::runtime_error("no sprite");
                        }};
  // The builder throws after its probe was added. Instantiate logs that and still returns the
  // root, so the caller gets a usable object rather than null.
  GameObject* partial = engine.Instantiate(broken);
  EXPECT_TRUE(log.Contains("no sprite"));
  EXPECT_THAT(journal.Take(), ElementsAre("Broken:created", "Broken:enabled")) << "what was built still lives";
  EXPECT_EQ(partial->name(), "Broken");
}

TEST(EngineTeardown, DestroyingTheEngineDisablesAndDestroysEveryObject) {
  // Declared outside the block so that it outlives the engine, whose destructor still runs hooks
  // that write to it.
  Journal journal;
  {
    engine::Engine engine;
    GameObject* kept = engine.Create("Kept");
    // Being kept across scene loads does not exempt an object from the engine's own teardown.
    engine.DontDestroyOnLoad(kept);
    Probe* p = kept->AddComponent<Probe>(journal, "Kept");
    // A hook that makes a new object while the engine shuts down: that one is torn down too.
    p->onDestroyed = [&](Probe&) { engine.Create("Late")->AddComponent<Probe>(journal, "Late"); };
  }
  // Late goes through its whole life during the teardown. A single pass over the objects present
  // at the start would have missed it.
  EXPECT_THAT(journal.lines, ElementsAre("Kept:created", "Kept:enabled", "Kept:disabled", "Kept:destroyed",
                                         "Late:created", "Late:enabled", "Late:disabled", "Late:destroyed"));
}

}  // namespace
}  // namespace enginetest
