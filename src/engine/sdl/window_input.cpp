/*
 * Translates SDL events into the engine's input queue. Handle sorts an event by type, two helpers
 * map its position into engine pixels with y pointing up, and Post queues it. Pointer presses and
 * releases also update which widget is held. EndFrame belongs after the frame's events: it closes
 * their batch and matches SDL's text entry to the engine's focus.
 */
#include "engine/sdl/window_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {
namespace {
constexpr size_t kMaxFingers = 10;
}

Key KeyFromSdl(int32_t keycode) {
  switch (keycode) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Other;
  }
}

// A size of zero or less becomes 1, because FromLogical divides by it.
WindowInput::WindowInput(Engine& engine, int w, int h)
    : engine_(engine), logicalWidth_(float(w > 0 ? w : 1)), logicalHeight_(float(h > 0 ? h : 1)) {}

// Mouse y counts down from the top, engine y up from the bottom. With a drawing size of 1080 by
// 1920 and a screen of 540 by 960, (540, 480) becomes (270, 720).
Vector2 WindowInput::FromLogical(float x, float y) const {
  const Vector2 screen = engine_.screenSize;
  return {x / logicalWidth_ * screen.x, screen.y - y / logicalHeight_ * screen.y};
}

Vector2 WindowInput::FromNormalized(float x, float y) const {
  const Vector2 screen = engine_.screenSize;
  return {x * screen.x, (1 - y) * screen.y};
}

int WindowInput::FingerIndex(int64_t id, bool create) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  // A finger beyond the limit gets -1, and so do its later moves and its release, since only a
  // finger-down asks to create an entry.
  if (!create || fingers_.size() >= kMaxFingers) return -1;
  // The lowest index no finger holds, as a phone numbers its touches.
  int index = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& held) { return held.second == index; })) ++index;
  fingers_[id] = index;
  return index;
}

void WindowInput::Post(InputEvent e) {
  engine_.input().Post(std::move(e));
  posted_ = true;
}

void WindowInput::Pointer(InputEvent::Type type, int pointer, Vector2 at) {
  Post({type, pointer, at, 0, Key::None, {}});
  if (type == InputEvent::Type::PointerDown) {
    const auto hits = engine_.eventSystem().RaycastAll(at);
    Component* target = nullptr;
    // Only the front hit counts. Climbing its parents lets a press on a child reach the Selectable
    // that contains it; with none found, the pointer holds null.
    for (GameObject* o = hits.empty() ? nullptr : hits.front(); o && !target; o = o->parent())
      target = o->GetComponent<Selectable>();
    held_[pointer] = Ref<Component>(target);
    pressed_ = held_[pointer];
  } else if (type == InputEvent::Type::PointerUp) {
    held_.erase(pointer);
    // If other pointers are still down, the lowest-numbered one takes over; the mouse is -1, so it
    // comes before the fingers.
    pressed_ = held_.empty() ? Ref<Component>() : held_.begin()->second;
  }
}

void WindowInput::Handle(const SDL_Event& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come in as finger events as well; the mouse copies of them are left out.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Pointer(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, -1, FromLogical(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Pointer(T::PointerMove, -1, FromLogical(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      Post({T::Wheel, -1, engine_.input().mousePosition(),
                            e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f), Key::None, {}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int finger = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (finger < 0) break;
      engine_.input().touchSupported = true;
      const T type = e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
      Pointer(type, finger, FromNormalized(e.tfinger.x, e.tfinger.y));
      // Freed only after the release is posted; the next new finger may then reuse this index.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
      Post({T::KeyDown, -1, {}, 0, KeyFromSdl(e.key.keysym.sym), {}});
      break;
    case SDL_TEXTINPUT:
      // The length is bounded by the array, so the read stops there even without a terminator.
      Post({T::Text, -1, {}, 0, Key::None, std::string(e.text.text, strnlen(e.text.text, sizeof e.text.text))});
      break;
    default:
      break;
  }
}

void WindowInput::EndFrame() {
  // The engine takes one batch of events a frame: close this frame's batch, if there is one.
  if (posted_) engine_.input().Post({InputEvent::Type::FrameBreak, -1, {}, 0, Key::None, {}});
  posted_ = false;
  const bool wantText = engine_.eventSystem().focused.get() != nullptr;
  // SDL is told only when the wish changes, not on every frame.
  if (wantText != textOn_) {
    if (wantText) SDL_StartTextInput();
    else SDL_StopTextInput();
    textOn_ = wantText;
  }
}

}  // namespace engine::sdl
