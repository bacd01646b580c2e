#include "engine/sdl/window_life.hpp"

#include <SDL.h>

#include "engine/engine.hpp"
#include "engine/sdl/window_input.hpp"

namespace engine::sdl {

void WindowLife::PumpEvents(WindowInput& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!Handle(e)) input.Handle(e);
}

void WindowLife::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

bool WindowLife::Handle(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    engine_.app().Quit();
    return true;
  }
  if (e.type != SDL_WINDOWEVENT) return false;
  // Each notice goes out once: a second minimise (or a restore of a window that was never
  // minimised) changes nothing.
  if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
    minimised_ = true;
    engine_.NotifyPause(true);
  } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
    minimised_ = false;
    engine_.NotifyPause(false);
  }
  return true;
}

}  // namespace engine::sdl
