// The tutorial's flow over the saved steps (what starts, shows, switches off and saves each step)
// and its panel (finish objects, anchoring, the bubble and the box, the finish button).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "engine/log.hpp"
#include "scenes/tutorial_builder.hpp"
#include "support/forgehud_rig.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace {

using namespace game;

// Drives the real tutorial manager and its panel in a headless scene, with the saved list of
// finished step ids as the input. SetUp gives the manager its two menu targets and one entry of
// objects to switch off, then runs a frame. The flow tests call LoadWithSaved, which fires the
// load event, and step the runner past the 1.5 s delay before a step shows; the panel tests skip
// that and call the panel directly.
class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildTutorial(rig.engine, rig.sceneParts());
      upgradeButton = rig.engine.Create("UpgradeButton", rig.canvas);
      forgeButton = rig.engine.Create("ForgeButton", rig.canvas);
      mapButton = rig.engine.Create("MapButton", rig.canvas);
      shopButton = rig.engine.Create("ShopButton", rig.canvas)->AddComponent<engine::Button>();
      chainsaw = rig.engine.Create("Chainsaw")->AddComponent<engine::BoxCollider2D>();
    }
    tutorial = TutorialManager::Instance.get();
    panel = tutorial->tutorialController.get();
    upgradeButton->transform().SetPosition({3, 5, 0});
    forgeButton->transform().SetPosition({3, 2, 0});
    tutorial->upgradeMenu = upgradeButton;
    tutorial->forgeMenu = forgeButton;
    // Only the forge step gets an entry, with one object of each kind: a game object to
    // deactivate, a button to make non-interactable and a collider to disable.
    TutorialObjects forgeStep;
    forgeStep.step = TutorialStepEnum::FORGE_AXE;
    forgeStep.objectsToDisable = {mapButton};
    forgeStep.buttonsToDisable = {shopButton};
    forgeStep.collidersToDisable = {chainsaw};
    tutorial->tutorialObjects = {forgeStep};
    rig.runner.Step();
  }

  // The save is filled before the event goes out, because the manager picks the first unsaved step
  // while handling it: the step's objects are already off right after this call, with no frame in
  // between.
  void LoadWithSaved(std::vector<int32_t> finished) {
    rig.save().tutorialStep = std::move(finished);
    EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
  }
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->activeInHierarchy(); }
  // Not the opposite of ForgeStepObjectsOn: with only some of the three switched, both return
  // false.
  bool ForgeStepObjectsOff() const { return !mapButton->activeSelf() && !shopButton->interactable && !chainsaw->enabled(); }
  bool ForgeStepObjectsOn() const { return mapButton->activeSelf() && shopButton->interactable && chainsaw->enabled(); }
  // Needs the pointer's own active flag and compares x and y within 1e-4; z is left out, so the
  // pointer may sit at another depth.
  bool PointsAt(const engine::GameObject* target) const {
    const engine::GameObject& pointer = *panel->pointerUI;
    const engine::Vector3 a = pointer.transform().position(), b = target->transform().position();
    return pointer.activeSelf() && std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
  }
  static TutorialStep Step(int id, bool autoFinish) {
    return TutorialStep(id, autoFinish, true, false, TutorialPosition::Top, TutorialCharacterFace::Normal, "text", nullptr);
  }

  forgehud_test::Rig rig;
  TutorialManager* tutorial = nullptr;
  TutorialController* panel = nullptr;
  engine::GameObject *upgradeButton = nullptr, *forgeButton = nullptr, *mapButton = nullptr;
  engine::Button* shopButton = nullptr;
  engine::BoxCollider2D* chainsaw = nullptr;
};

TEST_F(Tutorial, AFinishedTutorialShowsAndSwitchesOffNothing) {
  LoadWithSaved({1, 2, 3, 4});
  EXPECT_FALSE(tutorial->TutorialMode());
  // Two seconds is past the start delay, so a step scheduled by mistake would have shown by now;
  // CurStep still 0 means that none was started.
  rig.runner.StepSeconds(2);
  EXPECT_FALSE(tutorial->TutorialMode());
  EXPECT_EQ(tutorial->CurStep(), 0);
  EXPECT_FALSE(Shown(panel->panel));
  EXPECT_FALSE(Shown(panel->pointerUI));
  EXPECT_TRUE(ForgeStepObjectsOn());
}

TEST_F(Tutorial, AHalfDoneTutorialResumesAtItsFirstUnsavedStep) {
  LoadWithSaved({1, 2});
  // The step's objects are off at once; the step itself shows 1.5 s later.
  EXPECT_TRUE(tutorial->TutorialMode());
  EXPECT_TRUE(ForgeStepObjectsOff());
  // Frames are 0.05 s long: about 28 of them stop at 1.4 s, short of the delay, and the next four
  // reach 1.6 s, past it.
  rig.runner.StepSeconds(1.4);
  EXPECT_EQ(tutorial->CurStep(), 0);
  EXPECT_TRUE(tutorial->TutorialMode());
  EXPECT_FALSE(Shown(panel->panel));
  rig.runner.StepSeconds(0.2);
  EXPECT_EQ(tutorial->CurStep(), 3);
  EXPECT_TRUE(Shown(panel->panel));
  EXPECT_TRUE(PointsAt(forgeButton));
  EXPECT_EQ(panel->descriptionGrolmSpeaks->text(), "tut.forge_axe_info");
  EXPECT_TRUE(Shown(panel->descriptionGrolmSpeaksObject));
  EXPECT_FALSE(Shown(panel->buttonFinish));

  tutorial->FinishStep(false);
  EXPECT_TRUE(ForgeStepObjectsOn());
  EXPECT_EQ(rig.save().tutorialStep, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(Shown(panel->panel));
}

TEST_F(Tutorial, TheFarewellIsSavedOnceWhetherTappedAwayOrTimedOut) {
  LoadWithSaved({1, 2, 3});
  rig.runner.StepSeconds(1.6);
  ASSERT_EQ(tutorial->CurStep(), 4);
  EXPECT_FALSE(tutorial->TutorialMode());  // cleared as soon as the farewell shows
  EXPECT_FALSE(Shown(panel->pointerUI));
  EXPECT_TRUE(Shown(panel->buttonFinish));
  EXPECT_TRUE(Shown(panel->button));

  ASSERT_TRUE(rig.runner.Click("TutorialFinishButton"));
  rig.runner.Step(2);
  EXPECT_EQ(rig.save().tutorialStep, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(Shown(panel->panel));
  rig.runner.StepSeconds(5);  // the farewell's own end comes too, and saves nothing new
  EXPECT_EQ(rig.save().tutorialStep, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(Shown(panel->panel));
  EXPECT_FALSE(Shown(panel->descriptionGrolmSpeaksObject));
  // Step 4 is the last: two more seconds, longer than the start delay, bring no fifth step.
  rig.runner.StepSeconds(2);
  EXPECT_EQ(tutorial->CurStep(), 4);
  EXPECT_FALSE(Shown(panel->panel));
}

TEST_F(Tutorial, AStepWhoseTargetIsMissingEndsInsteadOfHoldingThePlayer) {
  struct Case {
    const char* what;
    std::vector<int32_t> saved;
    bool upgradeStep;  // else the forge step
  };
  // The cases run in order on one scene. In the first, the step is 1 + 1 = 2 and the save ends as
  // {1, 2}; the forge button still exists, so step 3 can follow. The second then destroys that
  // button and expects step 3 and {1, 2, 3}.
  const Case cases[] = {{"upgrade button", {1}, true}, {"forge button", {1, 2}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so the first case's message cannot satisfy the second.
    engine::LogCapture log;
    rig.engine.Destroy(c.upgradeStep ? upgradeButton : forgeButton);
    LoadWithSaved(c.saved);
    rig.runner.StepSeconds(1.6);
    const int step = int(c.saved.size()) + 1;
    EXPECT_EQ(tutorial->CurStep(), step);
    EXPECT_TRUE(log.Contains("is missing from the scene"));
    std::vector<int32_t> ended = c.saved;
    ended.push_back(step);
    EXPECT_EQ(rig.save().tutorialStep, ended);
    EXPECT_FALSE(Shown(panel->pointerUI));
    // The ended step's objects are back; after step 2 the next step's timer has switched off its own.
    EXPECT_EQ(ForgeStepObjectsOn(), step == 3);
    rig.runner.StepSeconds(1.6);  // the next step follows
    EXPECT_EQ(tutorial->CurStep(), step + 1);
  }
}

TEST_F(Tutorial, ThePanelShowsTheFinishObjectsOnlyForStepsThatFinishByATap) {
  for (const bool autoFinish : {true, false}) {
    SCOPED_TRACE(autoFinish);
    panel->Setup(Step(2, autoFinish));
    EXPECT_EQ(panel->buttonFinish->activeSelf(), autoFinish);
    EXPECT_EQ(panel->button->activeSelf(), autoFinish);
    EXPECT_TRUE(Shown(panel->panel));
    EXPECT_FALSE(Shown(panel->pointerUI));  // a step without an action has no pointer
  }
}

TEST_F(Tutorial, UpdatePositionAnchorsThePanelAndKeepsItsHorizontalPlace) {
  struct Case {
    TutorialPosition position;
    engine::Vector2 anchor;
    float y;
  };
  // Heights are relative to the anchor: -400 lies below the top edge, 450 above the bottom one.
  // The last value is none of the three positions: the anchors stay as they were and only the
  // height goes to 0.
  const Case cases[] = {{TutorialPosition::Top, {0.5f, 1}, -400},
                        {TutorialPosition::Middle, {0.5f, 0.5f}, 0},
                        {TutorialPosition::Bottom, {0.5f, 0}, 450},
                        {TutorialPosition(7), {0.2f, 0.3f}, 0}};
  engine::Transform& rect = panel->_tutorialRect->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.position));
    // Set anew for each case: the odd anchors reveal whether UpdatePosition touched them, 35
    // matches no expected height, and 120 must survive.
    rect.SetAnchors({0.2f, 0.3f}, {0.2f, 0.3f});
    rect.SetAnchoredPosition({120, 35});
    panel->UpdatePosition(c.position);
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{120, c.y}));
    EXPECT_EQ(rect.anchorMin(), c.anchor);
    EXPECT_EQ(rect.anchorMax(), c.anchor);
  }
}

TEST_F(Tutorial, TheBubbleShowsAFrameLaterAndTheBoxHidesIt) {
  // The tags make a rewrite visible, since setting the plain "Chop" would lose them. The box
  // starts switched on so that hiding it is a real change.
  panel->descriptionGrolmSpeaks->SetText("<b>Chop</b>");
  panel->descriptionObject->SetActive(true);
  panel->SetDescription("Chop", true);
  // The same shown text is not set again; the box goes at once, the bubble comes a frame later.
  EXPECT_EQ(panel->descriptionGrolmSpeaks->text(), "<b>Chop</b>");
  EXPECT_FALSE(panel->descriptionObject->activeSelf());
  EXPECT_FALSE(panel->descriptionGrolmSpeaksObject->activeSelf());
  rig.runner.Step();
  EXPECT_TRUE(panel->descriptionGrolmSpeaksObject->activeSelf());

  panel->SetDescription("Tap", true);
  EXPECT_EQ(panel->descriptionGrolmSpeaks->text(), "Tap");
  panel->SetDescription("Forge", false);
  EXPECT_FALSE(panel->descriptionGrolmSpeaksObject->activeSelf());
  EXPECT_TRUE(panel->descriptionObject->activeSelf());
  EXPECT_EQ(panel->description->text(), "Forge");
}

TEST_F(Tutorial, TheFinishButtonOfAStepThatDoesNotFinishByATapOnlyHides) {
  LoadWithSaved({1});
  rig.runner.StepSeconds(1.6);
  ASSERT_EQ(tutorial->CurStep(), 2);
  // Step 2 does not finish by a tap, so the panel's finish hides the view without ending the step:
  // the saved list stays {1} and tutorial mode stays on.
  panel->FinishStep();
  EXPECT_FALSE(Shown(panel->panel));
  EXPECT_FALSE(Shown(panel->pointerUI));
  EXPECT_EQ(rig.save().tutorialStep, std::vector<int32_t>{1});
  EXPECT_TRUE(tutorial->TutorialMode());
}

}  // namespace
