// The hero's speech bubbles on a small scene: the wait and the talk, complaints with their colour
// every third bubble, the voice lines, the hide sequence and a change of language, and the
// tutorial's hint after a language change.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle_scene.hpp"
#include "support/tutorial_at_step.hpp"
#include "tutorial/tutorial_controller.hpp"

using namespace game;

namespace {

using battle::BattleScene;
using battle::EnemySpec;

constexpr engine::Color kWhite{1, 1, 1, 1};

// The controller is a function-local static, built once and shared by the scenes that follow.
// Closing can be entered from any state by the Close trigger and lasts 0.2 s; the first test looks
// that state up by the hash of its name, so renaming it breaks that check.
std::shared_ptr<const engine::AnimatorController> BubbleAnimator() {
  static auto controller = [] {
    engine::AnimatorBuilder b("Bubble");
    b.Trigger("Close");
    b.State("Idle", 1.f, true);
    b.State("Closing", 0.2f);
    b.Transition(engine::AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
    return b.Build();
  }();
  return controller;
}

// Without translations a line shows its key, so each line's text names it.
std::vector<SpeakingData> Lines(std::initializer_list<SpeakingData> lines) { return lines; }

// A battle scene whose hero has a hand-built bubble. The objects are wired and the settings filled
// before Start(), so the hero starts with both in place. Each speech list holds a single line with
// its own text and voice id, so a test can tell from either one which list was used, whatever the
// random draw.
struct BubbleScene : BattleScene {
  explicit BubbleScene(bool withTutorial = true) : BattleScene(std::vector<EnemySpec>{{.hp = 1e9}, {}}, true) {
    if (withTutorial) tutorial = test_support::AddTutorialManager(engine);
    {
      engine::Engine::BuildScope scope(engine);
      engine::GameObject* bubble = engine.Create("Bubble");
      hero->bubble = bubble;
      hero->bubbleImage = bubble->AddComponent<engine::Image>();
      hero->tipImage = engine.Create("Tip", bubble)->AddComponent<engine::Image>();
      hero->textBubble = engine.Create("Text", bubble)->AddComponent<engine::Label>();
      bubbleAnimator = bubble->AddComponent<engine::Animator>();
      bubbleAnimator->SetController(BubbleAnimator());
      hero->_bubbleAnim = bubbleAnimator;
      // The bubble starts hidden, so Up() is false until the hero shows it.
      bubble->SetActive(false);
      if (tutorial) {
        panel = engine.Create("TutorialPanel")->AddComponent<TutorialController>();
        panel->descriptionGrolmSpeaks = engine.Create("TutorialBubble")->AddComponent<engine::Label>();
        tutorial->tutorialController = panel;
      }
    }
    // Equal bounds leave the random draw one result, a wait of exactly 10 s, which the timings
    // below rely on.
    settings().bubbleMinTime = settings().bubbleMaxTime = 10;
    settings().speaking = Lines({{"talk", 1}});
    settings().speakingUseless = Lines({{"useless", 7}});
    settings().speakingNotGoodAxe = Lines({{"axe", 10}});
    save().allowGrolmSpeech = true;
    Start();
    runner.Step();
    // Restarting the wait after the start-up step makes the tests' times count from the end of
    // construction.
    hero->ResetBubbleTime();
  }

  bool Up() const { return hero->bubble->activeSelf(); }
  std::string Text() const { return hero->textBubble->text(); }
  // The bubble and its tip must agree. If only one of them were recoloured, both Yellow() and
  // White() would be false, which is why the colour test checks the two separately.
  bool Yellow() const { return hero->bubbleImage->color == hero->yellowColor && hero->tipImage->color == hero->yellowColor; }
  bool White() const { return hero->bubbleImage->color == kWhite && hero->tipImage->color == kWhite; }
  // The voice lines played, among the scene's other sounds.
  std::vector<std::string> VoiceLines() const {
    std::vector<std::string> voices;
    for (const std::string& s : record.sounds)
      if (s.starts_with("VO_")) voices.push_back(s);
    return voices;
  }
  size_t Voices() const { return VoiceLines().size(); }
  void Useless() { EventBroker::ExecuteEvent(EventManagerEnum::USELESS); }
  // Long enough for a bubble to show its time and close (5.5 s + 0.3 s), short of the next wait.
  void LetItClose() { runner.StepSeconds(6); }
  // Past the 10 s wait: the timer shows a bubble.
  void WaitForTalk() { runner.StepSeconds(10.1); }

  TutorialManager* tutorial = nullptr;
  TutorialController* panel = nullptr;
  engine::Animator* bubbleAnimator = nullptr;
};

TEST(HeroBubble, TheWaitShowsATalkLineWithItsVoiceAndTheBubbleClosesAfterItsTime) {
  BubbleScene scene;
  // 9.9 s and then 10.1 s bracket the 10 s wait, so both an early and a late bubble would fail.
  scene.runner.StepSeconds(9.9);
  EXPECT_FALSE(scene.Up());
  scene.runner.StepSeconds(0.2);
  ASSERT_TRUE(scene.Up());
  EXPECT_EQ(scene.Text(), "talk");
  EXPECT_TRUE(scene.White());
  EXPECT_EQ(scene.VoiceLines(), std::vector<std::string>{"VO_1"});

  // The bubble came up at about 10 s, so this is about 5.65 s into it: past the 5.5 s of showing
  // and inside the 0.2 s Closing state. The next 0.3 s pass the hide at about 5.8 s and leave some
  // 0.15 s of new wait, hence the bound of 0.2 s below.
  scene.runner.StepSeconds(5.55);
  EXPECT_TRUE(scene.Up()) << "closing";
  EXPECT_EQ(scene.bubbleAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::StringToHash("Closing"));
  scene.runner.StepSeconds(0.3);
  EXPECT_FALSE(scene.Up());
  EXPECT_LT(scene.hero->BubbleWaited(), 0.2f) << "a fresh wait from the close";
  EXPECT_EQ(scene.Voices(), 1u);
}

TEST(HeroBubble, ComplaintsBlameTheAxeInYellowOnEveryThirdBubbleTalkIncluded) {
  BubbleScene scene;
  struct Expected {
    bool complaint;
    const char* text;
    bool yellow;
  };
  // The count behind the colour includes talk: bubbles 1, 4 and 7 are the yellow ones. Bubble 7 is
  // only the fifth complaint, so counting complaints alone would give "useless" there instead of
  // "axe".
  const Expected sequence[] = {
      {true, "axe", true},    {true, "useless", false}, {true, "useless", false}, {true, "axe", true},
      {false, "talk", false}, {false, "talk", false},   {true, "axe", true},      {true, "useless", false},
  };
  for (const Expected& e : sequence) {
    if (e.complaint)
      scene.Useless();
    else
      scene.hero->ShowBubble(false);
    ASSERT_TRUE(scene.Up());
    EXPECT_EQ(scene.Text(), e.text) << scene.hero->BubblesShown();
    EXPECT_EQ(scene.Yellow(), e.yellow) << scene.hero->BubblesShown();
    EXPECT_EQ(scene.White(), !e.yellow) << scene.hero->BubblesShown();
    // A complaint is dropped while a bubble is up, so each one has to close before the next entry.
    // The 6 s also end well before the timer could add a bubble of its own and shift the count.
    scene.LetItClose();
  }
}

TEST(HeroBubble, AUselessHitWhileABubbleIsUpOnlyRestartsTheWait) {
  BubbleScene scene;
  scene.WaitForTalk();
  ASSERT_TRUE(scene.Up());
  // Showing a bubble does not reset the waited time, so the zero checked below can only come from
  // the useless hit.
  EXPECT_GE(scene.hero->BubbleWaited(), 10.f);
  // A range different from the first 10 s makes a newly drawn wait distinguishable from the old
  // one.
  scene.settings().bubbleMinTime = scene.settings().bubbleMaxTime = 3;
  scene.Useless();
  EXPECT_EQ(scene.Text(), "talk");
  EXPECT_EQ(scene.hero->BubblesShown(), 1);
  EXPECT_EQ(scene.hero->BubbleWaited(), 0.f);
  EXPECT_EQ(scene.hero->BubbleWait(), 3.f) << "a new wait is drawn";
  EXPECT_EQ(scene.Voices(), 1u);
}

TEST(HeroBubble, AnAxeThatIsNotGoodTurnsTheTalkIntoComplaintsUntilItIsGoodAgain) {
  BubbleScene scene;
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::AXE_NOT_GOOD, true);
  for (const char* expected : {"axe", "useless"}) {
    scene.WaitForTalk();
    ASSERT_TRUE(scene.Up());
    EXPECT_EQ(scene.Text(), expected);
    scene.LetItClose();
  }
  // This would be the third bubble, a "useless" complaint if the flag were still set, so "talk"
  // shows that the flag was cleared.
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::AXE_NOT_GOOD, false);
  // 10 s are enough here because the last bubble closed before LetItClose() returned, so part of
  // the new wait has already passed.
  scene.runner.StepSeconds(10);
  ASSERT_TRUE(scene.Up());
  EXPECT_EQ(scene.Text(), "talk");
}

TEST(HeroBubble, VoiceLines) {
  struct Case {
    const char* what;
    const char* text;
    int id;
    bool allowSpeech;
    std::vector<std::string> voices;
    bool bubble;
  };
  // Sound and words are independent: a muted or voiceless line still shows its bubble, while a
  // line with no text plays its voice but neither opens a bubble nor adds to the count.
  const Case cases[] = {
      {"a voiced line", "talk", 4, true, {"VO_4"}, true},
      {"the voice switched off", "talk", 4, false, {}, true},
      {"a line without a voice", "talk", 0, true, {}, true},
      {"a voice without words", "", 5, true, {"VO_5"}, false},
  };
  for (const Case& c : cases) {
    BubbleScene scene;
    scene.settings().speaking = Lines({{c.text, c.id}});
    scene.save().allowGrolmSpeech = c.allowSpeech;
    scene.WaitForTalk();
    scene.runner.Step(30);  // frames past the wait say nothing again
    EXPECT_EQ(scene.VoiceLines(), c.voices) << c.what;
    EXPECT_EQ(scene.Up(), c.bubble) << c.what;
    EXPECT_EQ(scene.hero->BubblesShown(), c.bubble ? 1 : 0) << c.what;
  }
}

TEST(HeroBubble, TheVoiceOfALineWithoutWordsComesOncePerWait) {
  BubbleScene scene;
  scene.settings().speaking = Lines({{"", 5}});
  scene.WaitForTalk();
  EXPECT_EQ(scene.Voices(), 1u);
  EXPECT_LT(scene.hero->BubbleWaited(), 0.2f) << "the wait starts again";
  // The voice came at about 10 s and restarted the wait, so this stops at about 9.6 s of the
  // second wait; the 0.6 s after it go past 10 s and bring the second voice.
  scene.runner.StepSeconds(9.5);
  EXPECT_EQ(scene.Voices(), 1u);
  scene.runner.StepSeconds(0.6);
  EXPECT_EQ(scene.Voices(), 2u);
}

TEST(HeroBubble, MissingOrEmptyListsShowNothing) {
  struct Case {
    const char* what;
    NullableList<SpeakingData> talk, useless, axe;
    bool enemyLines;
  };
  // A missing list and an empty one must behave alike. The last case shows that lines for the
  // enemy on screen do not make the hero talk when his own talk list is empty.
  const Case cases[] = {
      {"no lists", std::nullopt, std::nullopt, std::nullopt, false},
      {"empty lists", Lines({}), Lines({}), Lines({}), false},
      {"only the enemy's lines", Lines({}), Lines({}), Lines({}), true},
  };
  for (const Case& c : cases) {
    BubbleScene scene;
    scene.settings().speaking = c.talk;
    scene.settings().speakingUseless = c.useless;
    scene.settings().speakingNotGoodAxe = c.axe;
    if (c.enemyLines) scene.content().speaking = std::vector<EnemySpeakingV2Data>{{0, Lines({{"enemy", 13}})}};
    scene.WaitForTalk();
    for (int i = 0; i < 3; ++i) scene.Useless();
    scene.runner.Step(10);
    EXPECT_FALSE(scene.Up()) << c.what;
    EXPECT_EQ(scene.hero->BubblesShown(), 0) << c.what;
    EXPECT_EQ(scene.Voices(), 0u) << c.what;
  }
}

TEST(HeroBubble, TheEnemyOnScreenAddsItsOwnLinesToTheTalk) {
  BubbleScene scene;
  ASSERT_EQ(scene.active().EnemyData().id, 0);
  // The other enemy's entry comes first, so taking entries by position instead of by id would let
  // its line into the set.
  scene.content().speaking = std::vector<EnemySpeakingV2Data>{{1, Lines({{"other enemy", 14}})},
                                                              {0, Lines({{"this enemy", 13}})}};
  std::set<std::string> said;
  // The line is drawn at random, so the draw is repeated until both lines can be expected; if they
  // were equally likely, 40 draws would miss one about once in 2^39 runs. Comparing whole sets
  // also rules out the other enemy's line.
  for (int i = 0; i < 40; ++i) {
    scene.hero->ShowBubble(false);
    said.insert(scene.Text());
    EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);  // takes the bubble down at once
  }
  EXPECT_EQ(said, (std::set<std::string>{"talk", "this enemy"}));
}

TEST(HeroBubble, ALanguageChangeTakesTheBubbleDownAndItsPendingCloseCutsTheNextOneShort) {
  BubbleScene scene;
  scene.hero->ShowBubble(false);
  scene.runner.StepSeconds(1);
  EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
  EXPECT_FALSE(scene.Up());
  EXPECT_EQ(scene.hero->BubbleWaited(), 0.f);
  // The first bubble's hide is not cancelled by the language change and still falls due about 5.8
  // s after that bubble came up. The complaint opens the second bubble at 3 s, so it is still up
  // at 5.7 s and gone at 5.9 s, instead of lasting until about 8.8 s.
  scene.runner.StepSeconds(2);
  scene.Useless();
  ASSERT_TRUE(scene.Up());
  scene.runner.StepSeconds(2.7);  // 5.7 s after the first bubble, 2.7 s into this one
  EXPECT_TRUE(scene.Up());
  scene.runner.StepSeconds(0.2);
  EXPECT_FALSE(scene.Up()) << "closed by the first bubble's hide";
}

TEST(HeroBubble, DuringTheTutorialNoTalkAndALanguageChangeRepeatsTheStepsHint) {
  struct Case {
    int step;
    const char* hint;  // what the tutorial's bubble shows after the change
  };
  // Steps 1 to 3 each have a hint, shown here as its key because there are no translations; step 4
  // has none, so the label must be empty.
  const Case cases[] = {{1, "tut.tap_more_times"}, {2, "tut.open_upgrades"}, {3, "tut.forge_axe_info"}, {4, ""}};
  for (const Case& c : cases) {
    BubbleScene scene;
    test_support::StartTutorialStep(*scene.tutorial, c.step);
    scene.WaitForTalk();
    EXPECT_FALSE(scene.Up()) << c.step;
    // Construction reset the wait to zero, so an exact zero after 10.1 s means that the timer did
    // not advance at all, not merely that the talk was held back.
    EXPECT_EQ(scene.hero->BubbleWaited(), 0.f) << "the wait keeps its value during the tutorial";
    EventBroker::ExecuteEvent(EventManagerEnum::LANGUAGE_CHANGED);
    scene.runner.Step(2);
    EXPECT_EQ(scene.panel->descriptionGrolmSpeaks->text(), c.hint) << c.step;
    EXPECT_FALSE(scene.Up()) << "the hint is not the hero's own bubble";
  }
}

TEST(HeroBubble, WithoutATutorialManagerTheHeroKeepsQuiet) {
  // Both the manager and the panel stay null in this scene. The timed talk depends on the manager,
  // while a complaint arrives through the event and does not.
  BubbleScene scene(/*withTutorial=*/false);
  scene.WaitForTalk();
  EXPECT_FALSE(scene.Up());
  scene.Useless();
  EXPECT_TRUE(scene.Up()) << "a complaint needs no tutorial manager";
}

}  // namespace
