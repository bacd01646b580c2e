/*
 * Turns queued raw events into the input state of one frame. BeginFrame first drops what lasts a
 * single frame (presses, releases, keys, ended touches), then applies events in order up to the
 * next FrameBreak and keeps them for routing. The held button, positions and live touches carry
 * over. The static Input calls read this state from the current engine, so their answers hold
 * until the next BeginFrame.
 */
#include "engine/input.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

void InputState::BeginFrame() {
  frameEvents_.clear();
  keysDown_.clear();
  mouseDown_ = mouseUp_ = false;
  // Touches that ended last frame are gone; the others are stationary until they move.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;

  while (!queue_.empty()) {
    InputEvent e = std::move(queue_.front());
    queue_.pop_front();
    if (e.type == InputEvent::Type::FrameBreak) break;
    // Recorded before the switch, so wheel and text events, which change no state here, still
    // reach readers of frameEvents.
    frameEvents_.push_back(e);
    auto finger = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.pointer; });
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        if (e.pointer < 0) {
          mouseDown_ = mouseHeld_ = true;
          mousePosition_ = e.position;
        } else if (finger == touches_.end()) {
          touches_.push_back({e.pointer, e.position, TouchPhase::Began});
        } else {
          // A finger already listed starts over in its own entry, so its id is not listed twice.
          finger->position = e.position;
          finger->phase = TouchPhase::Began;
        }
        break;
      case InputEvent::Type::PointerMove:
        if (e.pointer < 0) {
          mousePosition_ = e.position;
        } else if (finger != touches_.end()) {
          finger->position = e.position;
          // A touch that moves in its first frame stays Began, or the game would miss its start.
          if (finger->phase != TouchPhase::Began) finger->phase = TouchPhase::Moved;
        }
        break;
      case InputEvent::Type::PointerUp:
        if (e.pointer < 0) {
          mouseUp_ = true;
          // A press and release in one frame leave both mouse flags set and held false.
          mouseHeld_ = false;
          mousePosition_ = e.position;
        } else if (finger != touches_.end()) {
          finger->position = e.position;
          if (finger->phase == TouchPhase::Began) {
            // A touch that began this frame shows as began; its end waits for the next frame.
            frameEvents_.pop_back();
            // Back at the front, the release stays ahead of later events, and those wait too:
            // down, up, key gives the down now, then the up and the key next frame.
            queue_.push_front(std::move(e));
            return;
          }
          finger->phase = TouchPhase::Ended;
        }
        break;
      case InputEvent::Type::KeyDown:
        keysDown_.push_back(e.key);
        break;
      default:
        break;
    }
  }
}

bool InputState::GetKeyDown(Key k) const { return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end(); }

const std::vector<Touch>& Input::touches() { return Engine::current().input().touches(); }
int Input::touchCount() { return Engine::current().input().touchCount(); }
Touch Input::GetTouch(int index) {
  const auto& t = Engine::current().input().touches();
  if (index < 0 || index >= int(t.size())) throw std::out_of_range("touch index out of range");
  return t[size_t(index)];
}
bool Input::GetMouseButtonDown(int b) { return Engine::current().input().GetMouseButtonDown(b); }
bool Input::GetMouseButton(int b) { return Engine::current().input().GetMouseButton(b); }
bool Input::GetMouseButtonUp(int b) { return Engine::current().input().GetMouseButtonUp(b); }
Vector2 Input::mousePosition() { return Engine::current().input().mousePosition(); }
bool Input::GetKeyDown(Key k) { return Engine::current().input().GetKeyDown(k); }
bool Input::touchSupported() { return Engine::current().input().touchSupported; }

}  // namespace engine
