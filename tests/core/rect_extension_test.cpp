/*
 * Checks the arithmetic that carries a rectangle's bounds from one transform's space into another,
 * and the scrolling built on it that brings a target to the middle of a view. The bounds test
 * works through a scaled and rotated chain with known results. The scroll tests share one
 * geometry, in which the hidden part of the content, 1000 - 100 = 900, is the divisor that turns a
 * distance into a normalized position. Position 1 is the top of the content and 0 the bottom.
 */
#include "core/rect_extension.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.hpp"

namespace {

// The expected numbers below take the size delta as the full width and height, and the anchored
// position as the distance from the parent's centre.
engine::GameObject* MakeRect(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vector2 size,
                             float anchoredY = 0) {
  engine::GameObject* o = e.Create(name, parent);
  o->transform().MakeRect();
  o->transform().SetSizeDelta(size);
  o->transform().SetAnchoredPosition({0, anchoredY});
  return o;
}

TEST(RectExtensionTest, TransformBoundsToBoxesTheWorldCornersInTheTargetsSpace) {
  engine::Engine e;
  engine::GameObject* parent = e.Create("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  engine::GameObject* source = MakeRect(e, "Source", parent, {4, 6});
  source->transform().SetLocalRotation(90);  // a quarter turn swaps width and height
  engine::GameObject* target = e.Create("Target");

  // The turn makes 4 by 6 into 6 by 4, the parent's scale doubles that to 12 by 8, and extents are
  // half sizes: 6 and 4.
  const engine::Bounds inWorld = RectExtension::TransformBoundsTo(&source->transform(), target->transform());
  EXPECT_NEAR(inWorld.center.x, 10, 1e-4);
  EXPECT_NEAR(inWorld.center.y, 0, 1e-4);
  EXPECT_NEAR(inWorld.extents.x, 6, 1e-4);
  EXPECT_NEAR(inWorld.extents.y, 4, 1e-4);

  target->transform().SetLocalPosition({10, 0, 0});
  target->transform().SetLocalScale({0.5f, 0.5f, 1});
  // The target now sits on the source's centre, so the centre becomes 0. Its scale of 0.5 is
  // divided out, which doubles the extents to 12 and 8.
  const engine::Bounds inTarget = RectExtension::TransformBoundsTo(&source->transform(), target->transform());
  EXPECT_NEAR(inTarget.center.x, 0, 1e-4);
  EXPECT_NEAR(inTarget.extents.x, 12, 1e-4);
  EXPECT_NEAR(inTarget.extents.y, 8, 1e-4);

  const engine::Bounds none = RectExtension::TransformBoundsTo(nullptr, target->transform());
  EXPECT_EQ(none.center, engine::Vector3{});
  EXPECT_EQ(none.extents, engine::Vector3{});
}

// A scroll view 300 high whose 100-high viewport shows a 1000-high content, scrolled half way.
class ScrollToCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* scrollObject = MakeRect(e, "Scroll", nullptr, {300, 300});
    viewport = MakeRect(e, "Viewport", scrollObject, {100, 100});
    content = MakeRect(e, "Content", viewport, {100, 1000});
    scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    // Comes last, since a normalized position has a meaning only in relation to the viewport and
    // content set above.
    scroll->SetVerticalNormalizedPosition(0.5f);
  }

  // The target's centre relative to the view's centre.
  float TargetOffset(const engine::GameObject* target) const {
    // Measured from the transforms after scrolling, so it checks the outcome independently of the
    // normalized position.
    return RectExtension::TransformBoundsTo(&target->transform(), viewport->transform()).center.y;
  }

  engine::Engine e;
  engine::GameObject* viewport = nullptr;
  engine::GameObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollToCenterTest, TheTargetComesToTheViewsCentreAsFarAsTheContentAllows) {
  struct Case {
    float targetY;  // in the content, from its centre
    float expectedPosition;
    bool centred;
  };
  // The expected position is 0.5 + targetY / 900, held between 0 and 1. So -90 gives 0.4 and -450
  // gives exactly 0, while -480 would give about -0.03 and 480 about 1.03, and both stop at the
  // limit.
  const Case cases[] = {
      {0, 0.5f, true},        // already in the middle: nothing moves
      {-90, 0.4f, true},      {200, 0.5f + 200.f / 900, true},
      {-450, 0.f, true},      // exactly as far as the content goes
      {-480, 0.f, false},     // further below: stops at the bottom
      {480, 1.f, false},      // far above: stops at the top
  };
  for (const auto& c : cases) {
    // The previous case left the content scrolled, and the expected values all start from the
    // middle.
    scroll->SetVerticalNormalizedPosition(0.5f);
    engine::GameObject* target = MakeRect(e, "Target", content, {100, 10}, c.targetY);
    RectExtension::ScrollToCenter(*scroll, target);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expectedPosition, 1e-4) << c.targetY;
    // A target beyond the limit cannot reach the centre, so for it only the position is checked.
    if (c.centred) {
      EXPECT_NEAR(TargetOffset(target), 0, 1e-2) << c.targetY;
    }
    e.Destroy(target);
  }
}

TEST_F(ScrollToCenterTest, NormalizeScrollDistanceDividesByTheHiddenPartAndRefusesUnknownAxes) {
  // 90 of the 900 hidden units.
  EXPECT_NEAR(RectExtension::NormalizeScrollDistance(*scroll, 1, 90), 0.1f, 1e-5);
  EXPECT_EQ(RectExtension::NormalizeScrollDistance(*scroll, 2, 5), 0.f);  // flat: no depth to scroll
  // The valid axes are 0 to 2; the nearest values on both sides must throw.
  EXPECT_THROW(RectExtension::NormalizeScrollDistance(*scroll, 3, 1), std::out_of_range);
  EXPECT_THROW(RectExtension::NormalizeScrollDistance(*scroll, -1, 1), std::out_of_range);

  // Content exactly as large as the view: nothing to scroll, and no division by zero.
  content->transform().SetSizeDelta({100, 100});
  EXPECT_EQ(RectExtension::NormalizeScrollDistance(*scroll, 0, 50), 0.f);
  EXPECT_EQ(RectExtension::NormalizeScrollDistance(*scroll, 1, 50), 0.f);
  engine::GameObject* target = MakeRect(e, "Target", content, {10, 10}, -20);
  RectExtension::ScrollToCenter(*scroll, target);
  // The target lies 20 below the centre, but there is nowhere to scroll. The position then reads
  // 0, not the 0.5 from SetUp.
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.f);
}

}  // namespace
