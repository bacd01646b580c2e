#pragma once
// The window's life as the app's notices: minimising it sends the pause notice and restoring it
// the resume notice; closing it asks the game to quit (the frame loop then sends the quit notice,
// and the game saves). It also pumps the window's event queue for the frame loop.
union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

class WindowInput;

class WindowLife {
 public:
  explicit WindowLife(Engine& engine) : engine_(engine) {}

  // Hands out every event waiting in the window's queue: its own to this, the others to `input`.
  void PumpEvents(WindowInput& input);
  // Sleeps until the window's queue has an event or `milliseconds` have passed; the event stays
  // queued.
  static void WaitForEvents(int milliseconds);

  // Takes the window's own events; false for any other event.
  bool Handle(const SDL_Event& event);
  // Minimised: the game gets no frames until the window comes back.
  bool minimised() const { return minimised_; }

 private:
  Engine& engine_;
  bool minimised_ = false;
};

}  // namespace engine::sdl
