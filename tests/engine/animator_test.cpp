// Animator: parameters, transitions, deferred plays, events at normalized times, state notices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/world_camera.hpp"
#include "probe.hpp"

namespace enginetest {
namespace {

using engine::Animator;
using engine::AnimatorBuilder;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts how often its state was entered; one instance per animator.
class EntryCounter : public engine::StateBehaviour {
 public:
  // The count lives in the behaviour instance, so the number after # tells how often that one
  // instance saw an entry. The note goes through the Probe on the animator's own object, which
  // must be there before the state is entered, as the pointer is used unchecked.
  void OnStateEnter(Animator& a, const engine::AnimatorStateInfo& info, int layer) override {
    ++entries;
    a.GetComponent<Probe>()->Note("entered " + std::string(info.IsName("Swing") ? "Swing" : "?") + " on layer " +
                                  std::to_string(layer) + " #" + std::to_string(entries));
  }
  int entries = 0;
};

// At the 0.125 s frame AnimatorTest sets, Idle lasts eight frames, Swing four and FastSwing two,
// so events at 0.5 and 1 land exactly on a frame. Changing a length here shifts the frame numbers
// the tests expect.
std::shared_ptr<const engine::AnimatorController> HeroController() {
  AnimatorBuilder b("Hero");
  b.Trigger("Chop").Bool("Fast");
  b.State("Idle", 1.f, true).Event(0.5f, "Blink");
  b.State("Swing", 0.5f).Event(0.f, "Whoosh").Event(0.5f, "Impact").Event(1.f, "Done").Behaviour<EntryCounter>();
  b.State("FastSwing", 0.25f, true).Event(0.5f, "Impact");
  b.Transition("Idle", "Swing").OnTrigger("Chop");
  b.Transition("Swing", "Idle").AtEnd();
  // Holding Fast does not enter FastSwing again and again: the looping test below sees its
  // normalized time climb to 4, which a restart would reset.
  b.Transition(AnimatorBuilder::AnyState, "FastSwing").WhenBool("Fast", true);
  b.Transition("FastSwing", "Idle").WhenBool("Fast", false);
  return b.Build();
}

class AnimatorTest : public EngineTest {
 protected:
  Animator* animator = nullptr;
  Probe* probe = nullptr;
  void SetUp() override {
    runner.frameSeconds = 0.125;  // exact in binary: event frames are exact
    GameObject* hero = engine.Create("Hero");
    probe = AddProbe(hero, "Hero");
    probe->quietHooks = true;
    animator = hero->AddComponent<Animator>();
    animator->SetController(HeroController());
    // The frame number in each note, as in Hero:Impact@7, is what lets the tests check when an
    // event fired and not just that it did.
    for (const char* e : {"Blink", "Whoosh", "Impact", "Done"})
      probe->OnMessage(e, [this, e] { probe->Note(std::string(e) + "@" + std::to_string(engine::Time::frameCount())); });
    // Drops whatever the set-up noted, so that each test starts from an empty journal.
    journal.Take();
  }
  // Compares against HeroController's state names, so another controller's state reads as "none".
  std::string State() const {
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    for (const char* s : {"Idle", "Swing", "FastSwing"})
      if (info.IsName(s)) return s;
    return "none";
  }
};

TEST_F(AnimatorTest, ATriggerLeadsThroughAStateWhoseEventsFireAsThePlayheadCrossesThem) {
  runner.Step(4);
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:Blink@4")) << "Idle loops 1 s; Blink at its middle";
  animator->SetTrigger("Chop");
  runner.Step();  // frame 5: Idle moves on, then the trigger's transition enters Swing
  EXPECT_EQ(State(), "Swing");
  EXPECT_FALSE(animator->IsTriggerSet(engine::StringToHash("Chop"))) << "a transition consumes its trigger";
  // Swing was entered in frame 5 with its playhead at 0, so frame 6 is the first to move it: 0.25
  // at frame 6, 0.5 at 7, 0.75 at 8 and 1 at 9.
  runner.Step(5);
  // Swing lasts 0.5 s, four frames: Whoosh at 0 on entry, Impact at 0.5, Done at 1, then back.
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:entered Swing on layer 0 #1", "Hero:Whoosh@6", "Hero:Impact@7",
                                          "Hero:Done@9"));
  EXPECT_EQ(State(), "Idle");
  // Idle began again from 0 in frame 9, not where it was left, so its middle comes four frames
  // later, at 13.
  runner.Step(4);
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:Blink@13"));
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextUpdateAndFiresEventsFromItsStartTimeOn) {
  // An event exactly at the time played from fires; earlier ones do not.
  struct Case {
    float from;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0.f, {"Whoosh", "Impact", "Done"}},
      {0.5f, {"Impact", "Done"}},
      {0.6f, {"Done"}},
      {1.f, {"Done", "Blink"}},  // over at once: back in Idle for the next four frames
      {-3.f, {"Whoosh", "Impact", "Done"}},  // a negative time means the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Restarts Idle for each case, so that time left over from the case before cannot bring its
    // Blink into the five frames checked.
    animator->Play("Idle");
    runner.Step();
    journal.Take();
    animator->Play("Swing", 0, c.from);
    EXPECT_EQ(State(), "Idle") << "the request waits for the animator's next update";
    // A played state is entered and moved in the same update, unlike one reached by a transition.
    // From 0.5 the playhead is at 0.75 after one frame and 1 after two; the three frames left in
    // Idle reach 0.375, short of Blink.
    runner.Step(5);
    std::vector<std::string> fired;
    // Keeps the bare event name: 5 is the length of "Hero:", and the frame number after @ is cut
    // because it differs from case to case. Entry notes are left out.
    for (const auto& l : journal.Take())
      if (l.find("entered") == std::string::npos) fired.push_back(l.substr(5, l.find('@') - 5));
    EXPECT_EQ(fired, c.expected);
  }
}

TEST_F(AnimatorTest, ABoolDrivesALoopingStateWhoseEventsFireOncePerCycle) {
  runner.Step();
  animator->SetBool("Fast", true);
  // Frame 2 enters FastSwing at 0 and the eight frames after it each move it half a cycle, so the
  // time ends at exactly 4 and Impact falls on the odd frames.
  runner.Step(9);  // FastSwing: 0.25 s loop, two frames a cycle, Impact at its middle
  EXPECT_EQ(State(), "FastSwing");
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:Impact@3", "Hero:Impact@5", "Hero:Impact@7", "Hero:Impact@9"));
  EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 4.f) << "a loop's time keeps counting";
  animator->SetBool("Fast", false);
  runner.Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ALoopPlayedForDaysKeepsItsEventTiming) {
  // 2^22 cycles in: a single-precision playhead could no longer move by a frame's step.
  animator->Play("Idle", 0, 4194304.f);
  // The start time is a whole number of cycles, so Blink comes at frame 4 as from a fresh start,
  // and again eight frames later. The cycles skipped over fire nothing.
  runner.Step(16);
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:Blink@4", "Hero:Blink@12"));
}

TEST_F(AnimatorTest, DeactivationDropsTriggersAndReactivationStartsFromTheDefaultState) {
  animator->Play("FastSwing");
  runner.Step();
  animator->SetTrigger("Chop");
  animator->SetBool("Fast", true);
  probe->gameObject().SetActive(false);
  probe->gameObject().SetActive(true);
  EXPECT_FALSE(animator->IsTriggerSet(engine::StringToHash("Chop")));
  EXPECT_TRUE(animator->GetBool(engine::StringToHash("Fast"))) << "bools are kept";
  // Fast was kept, so the next update would go to FastSwing through the AnyState transition.
  // Clearing it first lets the check show the default state.
  animator->SetBool("Fast", false);
  runner.Step();
  EXPECT_EQ(State(), "Idle");
  runner.Step(3);
  EXPECT_EQ(State(), "Idle") << "the dropped trigger does not fire later";
}

TEST_F(AnimatorTest, StateBehavioursAreOnePerAnimator) {
  GameObject* shadow = engine.Create("Shadow");
  // Shadow needs a Probe too, because EntryCounter notes its entries through it.
  AddProbe(shadow, "Shadow")->quietHooks = true;
  Animator* second = shadow->AddComponent<Animator>();
  second->SetController(HeroController());
  animator->Play("Swing");
  second->Play("Swing");
  runner.Step();
  // Playing the state already running enters it again, which gives Hero a second entry while
  // Shadow's count stays at 1.
  animator->Play("Swing");
  runner.Step();
  std::vector<std::string> entries;
  for (const auto& l : journal.Take())
    if (l.find("entered") != std::string::npos) entries.push_back(l);
  EXPECT_THAT(entries, ElementsAre("Hero:entered Swing on layer 0 #1", "Shadow:entered Swing on layer 0 #1",
                                   "Hero:entered Swing on layer 0 #2"));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileGameTimeStands) {
  engine.clock().SetTimeScale(0);
  runner.Step(4);
  EXPECT_THAT(journal.Take(), IsEmpty());
  animator->updateMode = Animator::UpdateMode::UnscaledTime;
  // Blink at frame 8 shows that the first four frames left the playhead at 0, although the frame
  // counter went on while game time stood.
  runner.Step(4);
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:Blink@8"));
}

TEST_F(AnimatorTest, FailingHandlersAreLoggedAndAHandlerMaySwapTheController) {
  engine::LogCapture log;
  // SetUp's own Impact handler was added first, so the order in the journal is its note, the
  // throw, then the second handler: a throwing handler must not keep later ones from running.
  probe->OnMessage("Impact", [] { throw std::runtime_error("impact failed"); });
  probe->OnMessage("Impact", [this] { probe->Note("second handler"); });
  // The swap happens in the middle of delivering Swing's last event, so the animator must not go
  // on to use the old controller, such as its transition back to Idle.
  probe->OnMessage("Done", [this] {
    AnimatorBuilder b("Other");
    b.State("Rest", 1.f, true);
    animator->SetController(b.Build());  // frees the running controller's last owner
  });
  animator->Play("Swing");
  runner.Step(6);
  EXPECT_EQ(log.Count("impact failed"), 1u);
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:entered Swing on layer 0 #1", "Hero:Whoosh@1", "Hero:Impact@2",
                                          "Hero:second handler", "Hero:Done@4"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST_F(AnimatorTest, LayersAreAddressedByIndexAndUnknownStatesAreRefused) {
  AnimatorBuilder b("Face");
  b.Layer("Base").State("Still", 1.f, true);
  b.Layer("Eyes").State("Open", 1.f, true);
  // A state added without naming a layer goes to the layer named last, here Eyes, which is why
  // Shut is played on index 1.
  b.State("Shut", 0.5f).Event(1.f, "Done");
  b.Transition("Shut", "Open").AtEnd();
  animator->SetController(b.Build());
  ASSERT_EQ(animator->layerCount(), 2);
  animator->Play("Shut", 1);
  runner.Step(5);
  EXPECT_THAT(journal.Take(), ElementsAre("Hero:Done@4"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Open"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Still"));
  EXPECT_TRUE(animator->HasState(1, engine::StringToHash("Eyes.Shut"))) << "full-path ids work too";

  engine::LogCapture log;
  // Both requests are logged and dropped: layer 0 has no Shut, and index 7 is beyond the two
  // layers.
  animator->Play("Shut", 0);
  animator->Play("Open", 7);
  EXPECT_EQ(log.Count("no state with id"), 2u);
}

// The world camera follows its object, parents included, and so an animation that poses it.
TEST_F(EngineTest, AWorldCameraFollowsItsAnimatedObjectFromTheFrameAfterThePose) {
  GameObject* rig = engine.Create("Rig");
  rig->transform().SetLocalPosition({0, -2, 0});
  GameObject* view = engine.Create("View", rig);
  view->transform().SetLocalPosition({1, 0, 0});
  view->AddComponent<engine::WorldCamera>();
  // No frame has run yet. The position adds up both transforms: x 1 from the view and y -2 from
  // its parent rig.
  EXPECT_FLOAT_EQ(engine.cameraPosition.x, 1) << "placed as soon as it is enabled";
  EXPECT_FLOAT_EQ(engine.cameraPosition.y, -2);

  AnimatorBuilder b("Camera");
  b.State("Slide", 1.f).Pose([](GameObject& o, float t) { o.transform().SetLocalPosition({0, -2 + 4 * t, 0}); });
  rig->AddComponent<Animator>()->SetController(b.Build());
  runner.Step(5);  // 0.5 s posed; the camera shows the pose of the frame before
  // A frame here is 0.1 s, so the rig is posed at t = 0.5, y = 0, while the camera still has t =
  // 0.4: -2 + 1.6 = -0.4.
  EXPECT_FLOAT_EQ(engine.cameraPosition.y, -2 + 4 * 0.4f);
  // The middle of the screen must map to the camera's own position, so the conversion has to
  // follow the camera as it moves.
  const engine::Vector3 centre = engine.ScreenToWorld(engine.screenSize * 0.5f);
  EXPECT_FLOAT_EQ(centre.x, 1);
  EXPECT_FLOAT_EQ(centre.y, engine.cameraPosition.y);
}

}  // namespace
}  // namespace enginetest
