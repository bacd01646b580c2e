/*
 * Runs an engine frame by frame without a window. Tap, Click, PressKey and TypeText only queue
 * input events, so nothing happens until a later Step runs the frame that takes them up.
 * StepSeconds repeats Step until the engine's unscaled clock has gone far enough.
 */
#include "engine/headless.hpp"

#include <cmath>

#include "engine/log.hpp"

namespace engine {

HeadlessRunner::HeadlessRunner(Engine& engine, double frame, bool keepWallClock) : frameSeconds(frame), engine_(engine) {
  if (!keepWallClock) {
    wall_ = std::make_shared<FakeWallClock>();
    engine_.SetWallClock(wall_);
  }
}

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Moved first, so the frame already sees the new time.
    if (wall_ && wallClockFollowsFrames && frameSeconds > 0) wall_->Advance(frameSeconds);
    engine_.Step(frameSeconds);
  }
}

void HeadlessRunner::StepSeconds(double seconds) {
  if (!(frameSeconds > 0) || !std::isfinite(frameSeconds)) {
    Debug::LogWarning("StepSeconds: the frame length must be above 0");
    return;
  }
  // The slack absorbs rounding: if ten frames of 0.1 add up to 0.9999999999999999, a request for 1
  // second still ends after ten, not eleven.
  const double end = engine_.clock().unscaledTime() + seconds - 1e-9;
  while (engine_.clock().unscaledTime() < end) Step();
}

void HeadlessRunner::Tap(Vector2 screen, int pointer) {
  InputState& in = engine_.input();
  // Each break ends a frame, so a tap needs two steps, and a second tap posted behind it begins in
  // the third.
  in.Post({InputEvent::Type::PointerDown, pointer, screen, 0, Key::None, {}});
  in.Post({InputEvent::Type::FrameBreak, pointer, screen, 0, Key::None, {}});
  in.Post({InputEvent::Type::PointerUp, pointer, screen, 0, Key::None, {}});
  in.Post({InputEvent::Type::FrameBreak, pointer, screen, 0, Key::None, {}});
}

bool HeadlessRunner::Click(std::string_view objectName) {
  GameObject* o = engine_.Find(objectName);
  Vector2 at;
  if (!o || !engine_.eventSystem().ScreenCenterOf(*o, at)) {
    Debug::LogWarning("Click: no active object named " + std::string(objectName));
    return false;
  }
  Tap(at);
  return true;
}

void HeadlessRunner::PressKey(Key key) {
  engine_.input().Post({InputEvent::Type::KeyDown, -1, {}, 0, key, {}});
}

void HeadlessRunner::TypeText(std::string text) {
  engine_.input().Post({InputEvent::Type::Text, -1, {}, 0, Key::None, std::move(text)});
}

}  // namespace engine
