#pragma once
// The small game scene of the screen tests, with the moves they all make: a screen shown and its
// opening played out, a widget pressed by name. A test fixture takes it as a second base.
#include <gtest/gtest.h>

#include "support/forgehud_rig.hpp"
#include "ui/popups/ui_popup.hpp"

namespace test_support {

struct ScreenFixture {
  // Longer than any popup's opening animation.
  static constexpr double kOpeningSeconds = 0.4;

  // Shows `screen` and lets its opening animation end.
  void Show(game::UIPopup& screen) {
    screen.Show();
    LetOpen();
  }
  // Lets an opening begun otherwise (a screen's own set-up, a button) end.
  void LetOpen() { rig.runner.StepSeconds(kOpeningSeconds); }
  // Taps a widget by name: pressed in the next frame, released in the one after.
  void Press(const char* name) {
    ASSERT_TRUE(rig.runner.Click(name)) << name;
    rig.runner.Step(2);
  }

  forgehud_test::Rig rig;
};

}  // namespace test_support
