// The fit check's rules on small scenes: which touches of letters with letters, buttons and later
// pictures it reports, what it leaves alone (a label's own button, a panel tapped as a whole, what
// is out of sight), and lone words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sdl/text_fit.hpp"
#include "engine/ui/widgets.hpp"
#include "sdl/fixed_measure.hpp"

namespace engine::sdl {
namespace {

class FitRules : public testing::Test {
 protected:
  void SetUp() override {
    canvas = e.Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->transform().SetSizeDelta(e.screenSize);
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
  }

  // A rectangle at `at` from its parent's centre.
  GameObject* Place(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = e.Create(name, parent ? parent : canvas);
    o->transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o->transform().SetAnchoredPosition(at);
    o->transform().SetSizeDelta(size);
    return o;
  }
  // Glyphs 20 px wide and 40 px tall at the check's scale.
  Label* Text(const char* name, GameObject* parent, Vector2 at, Vector2 size, const char* text,
              Label::Align align = Label::Align::Center) {
    auto* label = Place(name, parent, at, size)->AddComponent<Label>();
    label->fontSize = 40;
    label->alignment = align;
    label->SetText(text);
    return label;
  }
  Image* Picture(GameObject* o, bool takesHits, float alpha = 1) {
    auto* image = o->AddComponent<Image>();
    image->raycastTarget = takesHits;
    image->color = {1, 1, 1, alpha};
    return image;
  }
  GameObject* ButtonAt(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = Place(name, parent, at, size);
    Picture(o, true);
    o->AddComponent<Button>();
    return o;
  }
  GameObject* WholeScreen(const char* name) {
    GameObject* o = e.Create(name, canvas);
    o->transform().SetAnchors({0, 0}, {1, 1});
    o->transform().SetSizeDelta({0, 0});
    return o;
  }

  std::vector<std::string> Misfits() {
    e.Step(1.0 / 60);
    std::vector<std::string> out;
    for (const TextMisfit& m : FindTextMisfits(e, 1, measure)) out.push_back(m.path + " " + Describe(m));
    return out;
  }

  Engine e;
  GameObject* canvas = nullptr;
  FixedMeasure measure;
};

using Reports = std::vector<std::string>;

TEST_F(FitRules, LettersThatMeetOtherLettersOrAButtonTheyAreNotPartOfAreReported) {
  // "abcd" centred in a 200-wide box spans 80 px; the second label's letters start inside it.
  Text("First", nullptr, {0, 0}, {200, 60}, "abcd");
  Text("Second", nullptr, {70, 10}, {200, 60}, "efgh");
  ButtonAt("Other", nullptr, {0, -30}, {300, 40});
  EXPECT_EQ(Misfits(), (Reports{"Canvas/First touches Canvas/Second", "Canvas/First touches Canvas/Other"}));
}

TEST_F(FitRules, BoxesThatOverlapWithoutTheirLettersMeetingAreFine) {
  Text("Left", nullptr, {0, 0}, {400, 60}, "ab", Label::Align::Left);
  Text("Right", nullptr, {100, 0}, {400, 60}, "cd", Label::Align::Right);
  EXPECT_EQ(Misfits(), Reports{});
}

TEST_F(FitRules, ALabelOnItsOwnButtonOrOnAPanelTappedAsAWholeIsFine) {
  GameObject* button = ButtonAt("Button", nullptr, {0, 300}, {400, 100});
  Text("Caption", button, {0, 0}, {380, 80}, "caption");
  GameObject* panel = Place("Panel", nullptr, {0, -300}, {600, 300});
  Picture(panel, false);
  GameObject* tap = e.Create("Tap", panel);
  tap->transform().SetAnchors({0, 0}, {1, 1});
  tap->transform().SetSizeDelta({0, 0});
  Picture(tap, true, 0);
  tap->AddComponent<Button>();
  Text("Line", panel, {0, 0}, {560, 80}, "a line");
  EXPECT_EQ(Misfits(), Reports{});
}

TEST_F(FitRules, WhatLiesUnderAModalLayerOrWhollyUnderALaterPictureIsOutOfSight) {
  Text("Under", nullptr, {0, 0}, {200, 60}, "abcd");
  Text("Covered", nullptr, {0, 500}, {200, 60}, "abcd");
  Text("Crossed", nullptr, {20, 510}, {200, 60}, "efgh");
  Picture(Place("Card", nullptr, {0, 500}, {400, 200}), false);
  GameObject* modal = WholeScreen("Modal");
  Picture(modal, true, 0.6f);
  Text("Over", modal, {0, 0}, {200, 60}, "efgh");
  EXPECT_EQ(Misfits(), Reports{});
}

TEST_F(FitRules, LettersPartlyUnderALaterPictureAreReported) {
  Text("Title", nullptr, {0, 0}, {200, 60}, "abcd");
  Picture(Place("Box", nullptr, {0, 60}, {400, 100}), false);
  EXPECT_EQ(Misfits(), Reports{"Canvas/Title lies partly under Canvas/Box"});
}

TEST_F(FitRules, AShortWordLeftAloneOnALastLineIsReported) {
  // Five glyphs to a line: "bcd ef" cannot go down together.
  Text("Lone", nullptr, {0, 0}, {110, 200}, "a bcd ef");
  Text("Together", nullptr, {0, 400}, {110, 200}, "ab cd e");
  EXPECT_EQ(Misfits(), Reports{"Canvas/Lone leaves a word alone on its last line"});
}

}  // namespace
}  // namespace engine::sdl
