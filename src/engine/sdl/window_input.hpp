#pragma once
// Turns the window's mouse, touch, wheel, key and text events into the engine's input events,
// in the engine's screen pixels (origin at the lower-left). Also remembers which widget a pointer
// holds down, for its pressed look.
#include <cstdint>
#include <map>

#include "engine/engine.hpp"

union SDL_Event;

namespace engine::sdl {

// Window keys the engine knows; any other key reads as Key::Other, and Key::None means "not a key".
Key KeyFromSdl(int32_t keycode);

class WindowInput {
 public:
  // `logicalWidth` and `logicalHeight` are the drawing size the window's mouse events come in.
  WindowInput(Engine& engine, int logicalWidth, int logicalHeight);

  void Handle(const SDL_Event& event);
  // Ends this frame's batch of events and keeps the window's text entry on while a field has focus.
  void EndFrame();

  const Component* pressed() const { return pressed_.get(); }

 private:
  Vector2 FromLogical(float x, float y) const;
  Vector2 FromNormalized(float x, float y) const;
  void Post(InputEvent e);
  void Pointer(InputEvent::Type type, int pointer, Vector2 at);
  int FingerIndex(int64_t id, bool create);

  Engine& engine_;
  float logicalWidth_, logicalHeight_;
  std::map<int64_t, int> fingers_;  // the window's finger ids to the engine's small ones
  std::map<int, Ref<Component>> held_;
  Ref<Component> pressed_;
  bool posted_ = false;
  bool textOn_ = true;  // the window starts with text entry on
};

}  // namespace engine::sdl
