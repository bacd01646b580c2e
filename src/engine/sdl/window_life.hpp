#pragma once
// The window's life as the app's notices: minimising it sends the pause notice and restoring it
// the resume notice; closing it asks the game to quit (the frame loop then sends the quit notice,
// and the game saves).
union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

class WindowLife {
 public:
  explicit WindowLife(Engine& engine) : engine_(engine) {}

  // Takes the window's own events; false for any other event.
  bool Handle(const SDL_Event& event);
  // Minimised: the game gets no frames until the window comes back.
  bool minimised() const { return minimised_; }

 private:
  Engine& engine_;
  bool minimised_ = false;
};

}  // namespace engine::sdl
