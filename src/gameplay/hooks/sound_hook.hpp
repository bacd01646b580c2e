#pragma once
// Gameplay plays a sound by posting a named sound event of the sound bank on its own scene object.
// The sound bank comes with a later piece of work; until it fills `post`, posting does nothing.
#include <functional>
#include <string_view>

#include "engine/object.hpp"

namespace game {

struct SoundHook {
  static inline std::function<void(std::string_view eventName, engine::GameObject& on)> post;

  static void Post(std::string_view eventName, engine::GameObject& on) {
    if (post) post(eventName, on);
  }
};

}  // namespace game
