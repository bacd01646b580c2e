#include "ui/popups/ui_popup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "engine/application.hpp"
#include "engine/headless.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/popup_ref.hpp"

using namespace game;

namespace {

// A popup that notes what the protocol called, in order.
class NotingPopup : public game::UIPopup {
 public:
  // Borrowed from the fixture. It has to be set before the popup is shown, because the open sound
  // writes through it without a check.
  std::vector<std::string>* notes = nullptr;
  void PlayOpenSound() override { notes->push_back(name() + " open sound"); }
};

// Declared ahead, as the registry declares the screens: the opener below sees nothing more, just
// like the side buttons, which open the screens without their headers.
class LatePopup;
// LatePopup is incomplete here, so the compiler cannot convert it to its base. The slot must
// already carry a base pointer, taken when the popup was filed with its full type known.
void OpenThroughBase(const PopupRef<LatePopup>& slot) { PopupManager::Show(slot); }
class LatePopup : public NotingPopup {};

// Builds one input event for a given pointer id; fingers are numbered from 0, and the mouse move
// below uses -1.
engine::InputEvent Pointer(engine::InputEvent::Type type, int pointer, engine::Vector2 at) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = pointer;
  e.position = at;
  return e;
}

// The callback is a plain function and cannot hold the fixture, so it reaches the notes through
// this pointer, which SetUp points at the current test's list.
std::vector<std::string>* closeNotes = nullptr;
void NoteClose() { closeNotes->push_back("POPUP_CLOSE"); }

// An open animation of 0.25 s ending in "Shown" and a close animation of 0.2 s ending in "Hide".
std::shared_ptr<const engine::AnimatorController> PopupController() {
  // Both events sit at the end of their state. "Close" is taken from any state, so a popup can be
  // closed while it is still opening.
  engine::AnimatorBuilder b("Popup");
  b.Trigger("Close");
  b.State("Open", 0.25f).Event(1.f, "Shown");
  b.State("Idle", 1.f, true);
  b.State("Closing", 0.2f).Event(1.f, "Hide");
  b.Transition("Open", "Idle").AtEnd();
  b.Transition(engine::AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
  return b.Build();
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the callback is registered, or it would remove that registration too.
    EventBroker::ResetForTests();
    closeNotes = &notes;
    EventBroker::RegisterEvent(EventManagerEnum::POPUP_CLOSE, EventBroker::EventCallback<>::Of<&NoteClose>());
    engine::Engine::BuildScope scope(engine);
    dataManager = engine.Create("DataManager")->AddComponent<game::DataManager>();
    dataManager->SetEnabled(false);  // no start-up
    first = MakePopup("First", true);
    second = MakePopup("Second", true);
  }
  void TearDown() override { EventBroker::ResetForTests(); }

  // The animator and its relay sit on the popup's own object.
  template <class Popup = NotingPopup>
  Popup* MakePopup(const std::string& name, bool animated) {
    // Callers keep a BuildScope open around this. The animator and the helper that passes its
    // events on are added only on request. The object is left inactive, so each test starts from a
    // closed popup.
    engine::GameObject* o = engine.Create(name);
    auto* popup = o->AddComponent<Popup>();
    popup->notes = &notes;
    if (animated) {
      o->AddComponent<engine::Animator>()->SetController(PopupController());
      o->AddComponent<game::UIAnimationHelper>()->popup = popup;
    }
    o->SetActive(false);
    return popup;
  }
  int FrameRate() const { return engine::Application::targetFrameRate(); }

  engine::Engine engine;
  // Declared after the engine it refers to. At 0.05 s a step, opening takes about five steps and
  // closing about four, which the waits of 0.4 s and 0.3 s cover with room to spare.
  engine::HeadlessRunner runner{engine, 0.05};
  game::DataManager* dataManager = nullptr;
  NotingPopup* first = nullptr;
  NotingPopup* second = nullptr;
  std::vector<std::string> notes;
};

// The rate is 60 while an animation runs and goes back to the player's setting afterwards. Each
// row does a full open and close, so the second starts from a popup that has been used before.
TEST_F(PopupTest, OpenAndCloseRaiseTheFrameRateUntilTheirAnimationsEnd) {
  struct Case {
    int setting;  // the player's frame-rate choice
    int restored;
  };
  // A setting of 30 comes back as -1, not as 30; a setting of 60 stays 60, so that row cannot show
  // a drop but guards against one.
  for (const Case& c : {Case{30, -1}, Case{60, 60}}) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting);
    dataManager->data.performance = c.setting;
    notes.clear();
    first->Show();
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(FrameRate(), 60);
    runner.StepSeconds(0.4);  // past the open animation
    EXPECT_EQ(FrameRate(), c.restored);

    first->Close();
    EXPECT_EQ(FrameRate(), 60);
    // One step is enough for the close trigger to be taken up, but not for the animation to end.
    runner.Step();
    EXPECT_TRUE(first->IsOpen());  // open and active until the close animation ends
    EXPECT_TRUE(first->gameObject().activeSelf());
    runner.StepSeconds(0.3);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(FrameRate(), c.restored);
    // Exactly one close event per cycle: neither the close request nor the end of its animation
    // may add another.
    EXPECT_EQ(notes, (std::vector<std::string>{"First open sound", "POPUP_CLOSE"}));
  }
}

TEST_F(PopupTest, PopupsAreIndependentAndHideSkipsTheCloseAnimation) {
  dataManager->data.performance = 30;
  first->Show();
  first->Show();  // runs again; nothing is stacked
  second->Show();
  runner.StepSeconds(0.4);
  // Hide switches the object off within the call and still raises the close event. The frame rate
  // stays at the restored value because no animation is started.
  second->Hide();
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(FrameRate(), -1);
  EXPECT_TRUE(first->IsOpen());
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(notes, (std::vector<std::string>{"First open sound", "First open sound", "Second open sound", "POPUP_CLOSE"}));
}

// A close that has begun must not carry on after a new Show, whether its trigger is still waiting
// or its animation is already running.
TEST_F(PopupTest, ShowDuringTheCloseAnimationReturnsThePopupToOpen) {
  // Shown again before the close trigger was taken up, and half-way through the close animation.
  for (double closingFor : {0.0, 0.1}) {
    SCOPED_TRACE(testing::Message() << "closing for " << closingFor << " s");
    dataManager->data.performance = 30;
    first->Show();
    runner.StepSeconds(0.4);
    first->Close();
    // With 0.0 no frame runs between Close and Show, so the trigger is still set when the popup is
    // shown again.
    if (closingFor > 0) runner.StepSeconds(closingFor);
    first->Show();
    // A full second is longer than both animations together, so a leftover trigger would have
    // closed the popup before the checks.
    runner.StepSeconds(1);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(FrameRate(), -1);  // the open animation played again and ended in "Shown"
    first->Close();  // and it still closes as usual
    runner.StepSeconds(0.3);
    EXPECT_FALSE(first->gameObject().activeSelf());
  }
}

// No animator means that no "Hide" event will ever arrive, so Close has to finish the job by
// itself, without a single step of the runner.
TEST_F(PopupTest, APopupWithoutAnAnimatorClosesAtOnce) {
  NotingPopup* plain = nullptr;
  {
    engine::Engine::BuildScope scope(engine);
    plain = MakePopup("Plain", false);
  }
  plain->Show();
  plain->Close();
  EXPECT_FALSE(plain->IsOpen());
  EXPECT_FALSE(plain->gameObject().activeSelf());
  EXPECT_EQ(notes.back(), "POPUP_CLOSE");
}

// Takes one slot through empty, filed and emptied again, always opening it through the function
// that knows only the declared type.
TEST_F(PopupTest, AFiledSlotOpensItsPopupThroughTheBaseAndAnEmptySlotDoesNothing) {
  LatePopup* late = nullptr;
  {
    engine::Engine::BuildScope scope(engine);
    late = MakePopup<LatePopup>("Late", true);
  }
  PopupRef<LatePopup> slot;
  OpenThroughBase(slot);
  EXPECT_FALSE(slot);
  EXPECT_TRUE(notes.empty());

  // The popup's full type is known here, so this is where the base pointer can be taken.
  PopupManager::File(slot, late);
  OpenThroughBase(slot);
  EXPECT_TRUE(late->IsOpen());
  EXPECT_TRUE(late->gameObject().activeSelf());
  EXPECT_EQ(notes, std::vector<std::string>{"Late open sound"});  // the popup's own override ran
  EXPECT_EQ(slot.get(), late);
  EXPECT_EQ(slot.base(), late);

  PopupManager::File(slot, nullptr);  // emptied again
  EXPECT_FALSE(slot);
  EXPECT_EQ(slot.get(), nullptr);
}

// A slot does not keep its popup alive, and it must not hand out a pointer to a destroyed one.
TEST_F(PopupTest, ASlotReadsAsEmptyOnceItsPopupIsDestroyed) {
  LatePopup* late = nullptr;
  {
    engine::Engine::BuildScope scope(engine);
    late = MakePopup<LatePopup>("Late", true);
  }
  PopupRef<LatePopup> slot;
  PopupManager::File(slot, late);
  engine.Destroy(&late->gameObject());
  runner.Step();  // destruction happens at the end of the frame

  EXPECT_FALSE(slot);
  EXPECT_EQ(slot.base(), nullptr);
  EXPECT_EQ(slot.get(), nullptr);
  // Using the slot directly throws when it is empty, while opening through the manager checks
  // first and does nothing.
  EXPECT_THROW(slot->Show(), engine::NullReference);
  OpenThroughBase(slot);  // does nothing
  EXPECT_TRUE(notes.empty());
}

TEST_F(PopupTest, TheRegistryCountsOneFingerOnTouchDevicesAndAlwaysPassesWithout) {
  game::PopupManager* popups = nullptr;
  {
    engine::Engine::BuildScope scope(engine);
    popups = engine.Create("Popups")->AddComponent<game::PopupManager>();
  }
  ASSERT_EQ(game::PopupManager::Instance.get(), popups);
  EXPECT_FALSE(popups->questRewardPopup);  // popups not built yet stay empty
  // Touch is not supported at this point, so the check passes with no finger down.
  EXPECT_TRUE(popups->CheckTouches());
  engine.input().touchSupported = true;
  const int expected[] = {0, 1, 0};  // down after 0, 1 and 2 fingers: false, true, false
  for (int fingers = 0; fingers < 3; ++fingers) {
    SCOPED_TRACE(testing::Message() << fingers << " fingers");
    // Earlier fingers are never lifted, so the count builds up: the second round adds pointer 0,
    // the third adds pointer 1 while 0 is still down.
    if (fingers > 0) engine.input().Post(Pointer(engine::InputEvent::Type::PointerDown, fingers - 1, {100.f * fingers, 100}));
    runner.Step();
    EXPECT_EQ(popups->CheckTouches(), expected[fingers] == 1);
  }
}

// The ground collider lies under both test points and the button under only one, so the two
// results differ by the interface element alone.
TEST_F(PopupTest, OnlyInterfaceElementsCountAsUnderThePointer) {
  game::PopupManager* popups = nullptr;
  {
    engine::Engine::BuildScope scope(engine);
    popups = engine.Create("Popups")->AddComponent<game::PopupManager>();
    engine::GameObject* canvas = engine.Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->transform().SetSizeDelta(engine.screenSize);
    engine::GameObject* button = engine.Create("Button", canvas);
    // Anchored to the left half of the canvas at full height. With no extra size the button covers
    // exactly that half: x = 100 is on it and x = 1000 is beside it.
    button->transform().SetAnchors({0, 0}, {0.5f, 1});
    button->transform().SetSizeDelta({0, 0});
    button->AddComponent<engine::Image>();
    engine.Create("Ground")->AddComponent<engine::BoxCollider2D>()->size = {100, 100};  // under the whole screen
  }
  const auto moveTo = [&](engine::Vector2 at) {
    // The pointer position is taken up in the frame that follows, so a step is needed before the
    // check.
    engine.input().Post(Pointer(engine::InputEvent::Type::PointerMove, -1, at));
    runner.Step();
  };
  moveTo({100, 900});
  EXPECT_TRUE(popups->IsPointerOverUIObject());
  moveTo({1000, 900});
  EXPECT_FALSE(popups->IsPointerOverUIObject());
}

// A popup that is closing takes no more taps, on any of its widgets: a second tap during the close
// animation reaches neither the popup nor what lies below it. The next opening takes taps again.
TEST_F(PopupTest, AClosingPopupTakesNoTaps) {
  NotingPopup* popup = nullptr;
  int presses = 0, pressesBelow = 0;
  {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* canvas = engine.Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->transform().SetSizeDelta(engine.screenSize);
    const auto addButton = [&](const std::string& name, engine::GameObject* parent, int& count) {
      engine::GameObject* o = engine.Create(name, parent);
      o->transform().SetAnchors({0, 0}, {1, 1});
      o->transform().SetSizeDelta({0, 0});
      o->AddComponent<engine::Image>();
      o->AddComponent<engine::Button>()->onClick.AddListener([&count] { ++count; });
    };
    addButton("Below", canvas, pressesBelow);
    engine::GameObject* root = engine.Create("Closing", canvas);
    root->transform().SetAnchors({0, 0}, {1, 1});
    root->transform().SetSizeDelta({0, 0});
    addButton("Answer", root, presses);
    popup = root->AddComponent<NotingPopup>();
    popup->notes = &notes;
    root->AddComponent<engine::Animator>()->SetController(PopupController());
    root->AddComponent<game::UIAnimationHelper>()->popup = popup;
    root->SetActive(false);
  }
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    popup->Show();
    runner.StepSeconds(0.4);
    ASSERT_TRUE(runner.Click("Answer"));
    runner.Step(2);
    EXPECT_EQ(presses, 2 * opening + 1);
    popup->Close();
    runner.Step();
    ASSERT_TRUE(runner.Click("Answer"));  // into the close animation
    runner.Step(2);
    EXPECT_EQ(presses, 2 * opening + 1);
    EXPECT_EQ(pressesBelow, 0);
    runner.StepSeconds(0.3);
    EXPECT_FALSE(popup->IsOpen());
    // Shown again during its close animation, it takes taps again.
    popup->Show();
    runner.StepSeconds(0.1);
    popup->Close();
    runner.Step();
    popup->Show();
    runner.StepSeconds(0.4);
    ASSERT_TRUE(runner.Click("Answer"));
    runner.Step(2);
    EXPECT_EQ(presses, 2 * opening + 2);
    popup->Close();
    runner.StepSeconds(0.4);
  }
}

}  // namespace
