#pragma once
// Drives the engine without a window: steps frames with a chosen delta, moves the wall clock on
// its own, and injects taps, clicks on widgets by name, keys and text.
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"

namespace engine {

class HeadlessRunner {
 public:
  // Installs a fake wall clock on the engine (unless `keepWallClock`).
  explicit HeadlessRunner(Engine& engine, double frameSeconds = 1.0 / 60, bool keepWallClock = false);

  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds);
  // Presses at a screen point in the next frame and releases in the one after.
  void Tap(Vector2 screen, int pointer = -1);
  // Taps the centre of the first active object with this name; false when there is none.
  bool Click(std::string_view objectName);
  void PressKey(Key key);
  void TypeText(std::string text);

  FakeWallClock* wallClock() const { return wall_.get(); }
  double frameSeconds;
  // When set, each stepped frame also moves the fake wall clock by the frame's delta; otherwise it
  // moves only through wallClock()->Advance or Set.
  bool wallClockFollowsFrames = false;

 private:
  Engine& engine_;
  std::shared_ptr<FakeWallClock> wall_;
};

}  // namespace engine
