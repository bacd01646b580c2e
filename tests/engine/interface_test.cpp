// Transforms, rect layout, widgets, rich text, pointer hit tests and input injection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/log.hpp"
#include "engine/text.hpp"
#include "probe.hpp"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

// Compares x and y only, leaving z unchecked. The tolerance absorbs rounding, for instance from
// the sine and cosine of a 90 degree turn.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

// A 1080 x 1920 canvas centred on the world origin, so that screen (540, 960) is world (0, 0).
class InterfaceTest : public EngineTest {
 protected:
  GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* c = engine.Create(name);
    c->transform().SetSizeDelta({1080, 1920});
    c->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return c;
  }
  // With the anchors left as created, `at` is measured from the parent's centre with y pointing
  // up: on a canvas, {0, 400} lies at screen (540, 1360).
  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = engine.Create(name, parent);
    o->transform().SetAnchoredPosition(at);
    o->transform().SetSizeDelta(size);
    return o;
  }
  // The listener copies `name` because it runs long after this call has returned. A click then
  // shows up in the journal as "<name> clicked".
  engine::Button* MakeButton(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = Widget(name, parent, at, size);
    o->AddComponent<engine::Image>();
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddListener([this, name] { journal.Add(name + " clicked"); });
    return b;
  }
  // A tap takes two frames, pressed in the first and released in the second, so both steps are
  // needed before the journal is read.
  void TapAt(Vector2 screen, int pointer = -1) {
    runner.Tap(screen, pointer);
    runner.Step(2);
  }
};

TEST_F(InterfaceTest, RectLayoutGivesWorldCornersFromAnchorsPivotAndSize) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, size;
    Vector3 lowerLeft, upperRight;
  };
  // For "top edge", the anchor is world (0, 960) and the offset puts the pivot at y 560; as the
  // pivot is the top edge, the rectangle spans 460 to 560. For "stretched", the size is added to
  // the anchor span: 1080 - 40 = 1040 wide, so x runs from -520 to 520.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-100, -50}, {100, 50}},
      {"top edge, 400 down", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -400}, {200, 100}, {-100, 460}, {100, 560}},
      {"bottom edge, 450 up", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 450}, {100, 100}, {-50, -510}, {50, -410}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-520, -940}, {520, 940}},
      {"right column, pivot low-left", {1, 0}, {1, 1}, {0, 0}, {-100, 0}, {100, 0}, {440, -960}, {540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = engine.Create(c.name, canvas);
    auto& t = o->transform();
    t.SetAnchors(c.anchorMin, c.anchorMax);
    t.SetPivot(c.pivot);
    t.SetAnchoredPosition(c.anchored);
    t.SetSizeDelta(c.size);
    Vector3 corners[4];
    t.GetWorldCorners(corners);
    ExpectNear(corners[0], c.lowerLeft);
    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    ExpectNear(corners[1], {c.lowerLeft.x, c.upperRight.y});
    ExpectNear(corners[2], c.upperRight);
    ExpectNear(corners[3], {c.upperRight.x, c.lowerLeft.y});
    // The local width can be compared with world corners only because nothing here is scaled or
    // rotated.
    EXPECT_NEAR(t.rect().width, c.upperRight.x - c.lowerLeft.x, 1e-3);
  }
  // SetSize accounts for stretching anchors.
  GameObject* bar = engine.Create("Bar", canvas);
  // The anchors span the canvas width of 1080, so a width of 1000 needs a size delta of 1000 -
  // 1080 = -80. Vertically they coincide, and the height of 50 is the delta itself.
  bar->transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  bar->transform().SetSize({1000, 50});
  EXPECT_EQ(bar->transform().sizeDelta(), (Vector2{-80, 50}));
}

TEST_F(InterfaceTest, WorldTransformsComposeAndInvert) {
  GameObject* arm = engine.Create("Arm");
  arm->transform().SetLocalPosition({1, 2, 0});
  arm->transform().SetLocalRotation(90);
  arm->transform().SetLocalScale({2, 2, 0});  // a z scale of 0 must not spoil the plane
  GameObject* hand = engine.Create("Hand", arm);
  hand->transform().SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2)
  // and moves by (1, 2) to (1, 4).
  ExpectNear(hand->transform().position(), {1, 4});
  // The inverse undoes the steps backwards: (1, 4) less (1, 2) is (0, 2), turned back (2, 0),
  // halved (1, 0). Dividing by the z scale of 0 must not leak into x and y.
  ExpectNear(arm->transform().InverseTransformPoint({1, 4, 0}), {1, 0});
  // Keeping the world position means the local values have to be recomputed, as the parent's turn
  // and scale no longer apply.
  hand->SetParent(nullptr, /*keepWorldPosition=*/true);
  ExpectNear(hand->transform().position(), {1, 4});
}

TEST_F(InterfaceTest, WorldPlacementFollowsEveryChangeAboveAnObject) {
  GameObject* arm = engine.Create("Arm");
  arm->transform().SetLocalPosition({10, 0, 0});
  GameObject* forearm = engine.Create("Forearm", arm);
  forearm->transform().SetLocalPosition({1, 0, 0});
  GameObject* hand = engine.Create("Hand", forearm);
  hand->transform().SetLocalPosition({0, 1, 0});
  GameObject* other = engine.Create("Other");
  other->transform().SetLocalPosition({0, -5, 0});
  // A rectangle pinned to the upper-right corner of a rectangle that stretches over its parent.
  GameObject* panel = engine.Create("Panel");
  panel->transform().SetSizeDelta({100, 100});
  GameObject* fill = engine.Create("Fill", panel);
  fill->transform().SetAnchors({0, 0}, {1, 1});
  fill->transform().SetSizeDelta({0, 0});
  GameObject* badge = engine.Create("Badge", fill);
  badge->transform().SetAnchors({1, 1}, {1, 1});

  // The steps build on each other, so their order matters. The hand starts at 10 + 1 across and 1
  // up. After the scaling it is (4, 2) from the arm, and the quarter turn makes that (-2, 4),
  // hence (8, 4). Moving to a new parent keeps the local (0, 1), which gives (0, -4) below Other.
  // Halving the fill's anchors puts its right edge, and so the badge, at x 0.
  const struct {
    const char* change;
    std::function<void()> apply;
    GameObject* object;
    Vector3 world;
  } steps[] = {
      {"nothing yet", [] {}, hand, {11, 1}},
      {"parent moves", [&] { forearm->transform().SetLocalPosition({2, 0, 0}); }, hand, {12, 1}},
      {"grandparent scales", [&] { arm->transform().SetLocalScale({2, 2, 1}); }, hand, {14, 2}},
      {"grandparent turns", [&] { arm->transform().SetLocalRotation(90); }, hand, {8, 4}},
      {"new parent", [&] { hand->SetParent(other); }, hand, {0, -4}},
      {"new parent moves", [&] { other->transform().SetPosition({0, 0, 0}); }, hand, {0, 1}},
      {"back to the top", [&] { hand->SetParent(nullptr); }, hand, {0, 1}},
      {"rectangle laid out", [] {}, badge, {50, 50}},
      {"rectangle above grows", [&] { panel->transform().SetSizeDelta({200, 100}); }, badge, {100, 50}},
      {"rectangle above re-anchored", [&] { fill->transform().SetAnchors({0, 0}, {0.5f, 1}); }, badge, {0, 50}},
      {"rectangle above shifts", [&] { fill->transform().SetAnchoredPosition({10, 0}); }, badge, {10, 50}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    // Asked before and after, so a placement kept from before the change would show.
    step.object->transform().position();
    step.apply();
    ExpectNear(step.object->transform().position(), step.world);
  }
}

TEST_F(InterfaceTest, ComponentsAreFoundByTheirOwnClassOrAnyBase) {
  // Looked up on several objects in turn, so that answers kept for a class are asked again.
  for (int round = 0; round < 2; ++round) {
    // The second round makes a fresh object of the same name, so an answer remembered for a class
    // must not return the first round's component.
    GameObject* o = engine.Create("Widget");
    auto* image = o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    EXPECT_EQ(o->GetComponent<engine::Graphic>(), image);
    EXPECT_EQ(o->GetComponent<engine::Image>(), image);
    EXPECT_EQ(o->GetComponent<engine::Selectable>(), button);
    // Both components match this base; the one added first wins.
    EXPECT_EQ(o->GetComponent<engine::Component>(), image);
    // A lookup for Label must not be satisfied by the Image, although both are found as Graphic
    // below.
    EXPECT_EQ(o->GetComponent<engine::Label>(), nullptr);
    auto* label = engine.Create("Caption", o)->AddComponent<engine::Label>();
    // The search covers the object itself before its children, so the image comes ahead of the
    // caption's label.
    EXPECT_THAT(o->GetComponentsInChildren<engine::Graphic>(), ElementsAre(image, label));
  }
}

TEST_F(InterfaceTest, ImageFillIsClampedAndLabelsKeepRichTextAsGiven) {
  auto* image = engine.Create("Bar")->AddComponent<engine::Image>();
  // NaN needs its own case, since comparisons with it are false and a plain clamp would let it
  // through; it is expected to become 0. The wanted values are exact in binary, so EXPECT_EQ is
  // enough.
  const float cases[][2] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {NAN, 0}, {INFINITY, 1}};
  for (auto [in, out] : cases) {
    image->SetFillAmount(in);
    EXPECT_EQ(image->fillAmount(), out) << in;
  }
  auto* slider = engine.Create("Progress")->AddComponent<engine::Slider>();
  slider->SetValue(NAN);
  EXPECT_EQ(slider->value(), 0);
  slider->SetValue(7);
  EXPECT_EQ(slider->value(), 1);
  auto* label = engine.Create("Price")->AddComponent<engine::Label>();
  // text() returns the markup untouched, while GetParsedText() returns what a player would read.
  label->SetText("<size=100%>12<size=70%>K");
  EXPECT_EQ(label->text(), "<size=100%>12<size=70%>K");
  EXPECT_EQ(label->GetParsedText(), "12K");
}

TEST(RichTextTest, TagsAreStrippedAndStyledWhileAnythingElseIsShownAsWritten) {
  const std::pair<std::string, std::string> cases[] = {
      {"<bounce>{0}%</bounce>", "{0}%"},
      {"Lv <size=40>3", "Lv 3"},  // unclosed size tag
      {"<wave>a</wave><color=#FFAA00>b</color><b>c</b>", "abc"},
      {"<foo>x</foo>", "<foo>x</foo>"},
      {"<size=nan>x<size=inf>y<size=-5>z<size=5000>w", "<size=nan>x<size=inf>y<size=-5>z<size=5000>w"},
      {"<color=#GG0000>x", "<color=#GG0000>x"},
      {"a < b > c <", "a < b > c <"},
      {"</size></size>x", "x"},  // stray closing tags close nothing
      {"<size=" + std::string(100, '9') + ">x", "<size=" + std::string(100, '9') + ">x"},
  };
  // A tag that is not accepted, such as an unknown name, a size of nan, -5 or 5000, or a colour
  // with non-hex digits, stays in the output character for character.
  for (const auto& [in, out] : cases) EXPECT_EQ(engine::StripRichText(in), out) << in;

  // A new size tag takes over from the unclosed one before it, giving the runs "12", "K " and "M".
  // A percentage sets sizeScale, a plain number absoluteSize.
  const auto runs = engine::ParseRichText("<size=100%>12<size=70%>K <size=40>M");
  // The count is asserted because the lines below index into the runs.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FLOAT_EQ(runs[1].sizeScale, 0.7f);
  EXPECT_FLOAT_EQ(runs[2].absoluteSize, 40);

  // Hostile content stays linear and bounded.
  const std::string opens(200000, '<');
  EXPECT_EQ(engine::StripRichText(opens), opens);
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += "<b>";
  deep += "x";
  for (int i = 0; i < 50000; ++i) deep += "</b>";
  deep += "y";
  const auto deepRuns = engine::ParseRichText(deep);
  // Tags with no text between them add no runs, so 100000 tags leave just a bold "x" and a plain
  // "y".
  ASSERT_EQ(deepRuns.size(), 2u);
  EXPECT_TRUE(deepRuns[0].bold);
  EXPECT_FALSE(deepRuns[1].bold) << "every opening tag is closed again, also past the depth limit";
}

TEST_F(InterfaceTest, PointerHitsGoToTheTopMostTargetInDrawOrder) {
  GameObject* front = MakeCanvas("FrontCanvas", 0);
  GameObject* back = MakeCanvas("BackCanvas", 0);
  // Both canvases started with order 0, so this passes only if a change of sortingOrder after
  // enabling is taken into account.
  front->GetComponent<engine::Canvas>()->sortingOrder = 5;  // raised after both were enabled
  MakeButton("Under", back, {0, 0}, {400, 400});
  engine::Button* over = MakeButton("Over", front, {0, 0}, {200, 200});
  // The parent taken here is the canvas, so the caption is a later sibling of Over with the same
  // rectangle. If labels took hits, it would swallow the tap.
  GameObject* caption = Widget("Caption", over->gameObject().parent(), {0, 0}, {200, 200});
  caption->AddComponent<engine::Label>()->SetText("not a target");  // labels let hits through
  const Vector2 centre{540, 960};

  TapAt(centre);
  EXPECT_THAT(journal.Take(), ElementsAre("Over clicked"));
  // Click looks the object up by name and taps its centre like a real pointer. The return value
  // tells that the object was found, not that it received the click.
  EXPECT_TRUE(runner.Click("Under")) << "found; its centre is covered by Over";
  runner.Step(2);
  EXPECT_THAT(journal.Take(), ElementsAre("Over clicked"));
  // This is 150 to the right of the centre: outside Over, which reaches 100, and inside Under,
  // which reaches 200.
  TapAt({540 + 150, 960});
  EXPECT_THAT(journal.Take(), ElementsAre("Under clicked"));

  over->interactable = false;  // still covers what is under it
  TapAt(centre);
  EXPECT_THAT(journal.Take(), ElementsAre());
  // Made clickable again first, so that only the zero scale can explain why the next tap passes
  // through.
  over->interactable = true;
  over->transform().SetLocalScale({0, 0, 1});  // shrunk to nothing by an animation
  TapAt(centre);
  EXPECT_THAT(journal.Take(), ElementsAre("Under clicked"));
  over->gameObject().SetActive(false);
  TapAt(centre);
  EXPECT_THAT(journal.Take(), ElementsAre("Under clicked"));
  engine::LogCapture log;
  EXPECT_FALSE(runner.Click("Over")) << "inactive objects are not found";
  EXPECT_TRUE(log.Contains("no active object named Over"));
}

TEST_F(InterfaceTest, PointerOverInterfaceForTheMouseAndForEachFinger) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  // The panel covers screen y 1160 to 1560, which keeps it clear of the collider at screen (540,
  // 960).
  MakeButton("Panel", canvas, {0, 400}, {400, 400});
  GameObject* rock = engine.Create("Rock");  // a world collider at the origin
  rock->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  struct Case {
    const char* name;
    Vector2 at;
    bool over;
  };
  const Case cases[] = {{"on the panel", {540, 1360}, true},
                        {"on the collider", {540, 960}, true},
                        {"on nothing", {100, 100}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runner.Tap(c.at, 3);
    // The question is asked after one step, while the finger is still known. The second step below
    // lets it go before the mouse has its turn.
    runner.Step();
    EXPECT_EQ(engine.eventSystem().IsPointerOverGameObject(3), c.over);
    EXPECT_FALSE(engine.eventSystem().IsPointerOverGameObject(4)) << "no such finger";
    runner.Step();
    runner.Tap(c.at);
    runner.Step();
    // Without an argument the question concerns the mouse, whose state is kept apart from that of
    // the fingers.
    EXPECT_EQ(engine.eventSystem().IsPointerOverGameObject(), c.over);
    runner.Step();
  }
  rock->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  runner.Tap({540, 960});
  runner.Step();
  EXPECT_FALSE(engine.eventSystem().IsPointerOverGameObject()) << "a disabled collider takes no hits";
}

TEST_F(InterfaceTest, TouchesCarryPhasesAndFingerIdsAndTheMouseItsButtonState) {
  runner.Tap({10, 20}, 7);
  runner.Step();
  // Asserted because GetTouch(0) throws when there is no touch.
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0)) << "fingers are not the mouse";
  runner.Step();
  // An ended touch is still reported for one frame, so that game code can see the release; it is
  // gone a frame later.
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  runner.Step();
  EXPECT_EQ(engine::Input::touchCount(), 0);

  runner.Tap({30, 40});
  runner.Step();
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::mousePosition(), (Vector2{30, 40}));
  runner.Step();
  // Button-down holds only in the frame of the press. In the frame of the release, button-up is
  // true and the held state is already false.
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  // The mouse tap made no touch, so even index 0 is out of range.
  EXPECT_THROW(engine::Input::GetTouch(0), std::out_of_range);
}

TEST_F(InterfaceTest, TogglesDropdownsAndTextFieldsRespondToClicksKeysAndText) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  auto* sound = Widget("Sound", canvas, {0, 600}, {100, 100})->AddComponent<engine::Toggle>();
  sound->onValueChanged.AddListener([this](bool on) { journal.Add(on ? "sound on" : "sound off"); });
  runner.Click("Sound");
  runner.Step(2);
  EXPECT_TRUE(sound->isOn());

  auto* language = Widget("Language", canvas, {0, 0}, {300, 60})->AddComponent<engine::Dropdown>();
  language->AddOptions({"English", "Français", "Deutsch"});
  language->onValueChanged.AddListener([this](int v) { journal.Add("language " + std::to_string(v)); });
  runner.Click("Language");
  runner.Step(2);
  EXPECT_TRUE(language->expanded);
  // The box is 60 high around y 960, so its lower edge is at 930. The rows below it are 60 high
  // too: the first spans 870 to 930, the second 810 to 870 with its middle at 840.
  TapAt({540, 960 - 30 - 60 - 30});  // the middle of the second option row, below the box
  EXPECT_EQ(language->value(), 1);
  EXPECT_EQ(language->captionText(), "Français");
  EXPECT_FALSE(language->expanded);

  auto* field = Widget("Feedback", canvas, {0, -600}, {600, 100})->AddComponent<engine::InputField>();
  // "héllo" has five characters in six bytes. A limit counted in bytes would stop at "hél",
  // whereas "héll" takes five bytes.
  field->characterLimit = 4;
  field->onEndEdit.AddListener([this](const std::string& t) { journal.Add("sent " + t); });
  runner.Click("Feedback");
  runner.Step(2);
  EXPECT_TRUE(field->focused);
  runner.TypeText("héllo");
  runner.Step();
  EXPECT_EQ(field->text(), "héll") << "the limit counts characters, not bytes";
  // Backspace must remove one whole character.
  runner.PressKey(engine::Key::Backspace);
  runner.Step();
  EXPECT_EQ(field->text(), "hél");
  // Enter ends the edit, which takes the focus away and reports the text through onEndEdit.
  runner.PressKey(engine::Key::Enter);
  runner.Step();
  EXPECT_FALSE(field->focused);
  // The list is exact, so it also shows that opening the dropdown, typing and deleting call none
  // of these listeners.
  EXPECT_THAT(journal.Take(), ElementsAre("sound on", "language 1", "sent hél"));
}

TEST_F(InterfaceTest, ACanvasBelowAPlainObjectMapsTheScreenLikeATopLevelOne) {
  GameObject* ui = engine.Create("UI");  // no rectangle of its own
  ui->transform().SetLocalPosition({3, 4, 0});
  GameObject* canvas = MakeCanvas("Canvas", 0);
  // The local position is kept on this move, so the canvas ends up at world (3, 4), yet the tap
  // below is still aimed from the screen centre (540, 960).
  canvas->SetParent(ui);
  auto* list = Widget("List", canvas, {0, 0}, {300, 60})->AddComponent<engine::Dropdown>();
  list->AddOptions({"a", "b", "c"});
  runner.Click("List");
  runner.Step(2);
  ASSERT_TRUE(list->expanded);
  // The third row spans y 750 to 810, and its middle at 780 selects index 2.
  TapAt({540, 960 - 30 - 120 - 30});  // the third row
  EXPECT_EQ(list->value(), 2);
}

TEST_F(InterfaceTest, ScrollViewReportsAndSetsItsVerticalPosition) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* view = Widget("View", canvas, {0, 0}, {400, 400});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  GameObject* content = Widget("Content", view, {0, 0}, {400, 1200});
  // Anchor and pivot both sit on the top edge, so an anchored y of 0 lines the tops up and shows
  // the start of the content. With 1200 against 400 there are 800 units to travel, from position 1
  // at the top to 0 at the bottom.
  content->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  content->transform().SetPivot({0.5f, 1});
  scroll->content = engine::Ref<GameObject>(content);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "top of the content shown";
  for (float v : {0.f, 0.5f, 0.25f, 1.f}) {
    scroll->SetVerticalNormalizedPosition(v);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-5);
  }
  // A NaN stored in the content's position would spoil its layout from then on, so it has to be
  // turned into a number, here 0.
  scroll->SetVerticalNormalizedPosition(NAN);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);

  content->transform().SetSizeDelta({400, 400});  // no taller than the view: nothing to scroll
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  // With equal heights the travel is 0. Reading must not divide by it, and neither may setting a
  // position leave a NaN or infinity in the content.
  scroll->SetVerticalNormalizedPosition(0.7f);
  EXPECT_TRUE(std::isfinite(content->transform().anchoredPosition().y));
}

TEST_F(InterfaceTest, EachFailingListenerIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  GameObject* canvas = MakeCanvas("Canvas", 0);
  engine::Button* buy = MakeButton("Buy", canvas, {0, 0}, {200, 200});
  // This listener stands between the one added by MakeButton and the one below, so both a listener
  // before the failure and one after it are covered.
  buy->onClick.AddListener([] { throw std::runtime_error("purchase failed"); });
  buy->onClick.AddListener([this] { journal.Add("after the failure"); });
  runner.Click("Buy");
  runner.Step(2);
  EXPECT_THAT(journal.Take(), ElementsAre("Buy clicked", "after the failure"));
  EXPECT_EQ(log.Count("purchase failed"), 1u);
}

}  // namespace
}  // namespace enginetest
