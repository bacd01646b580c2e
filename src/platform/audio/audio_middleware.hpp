#pragma once
// The audio middleware: the game posts named sound events on scene objects; what an event does
// (play a sound, loop one, stop one, mute or resume a bus) is defined by the sound project, not by
// the game. Headless, events are only recorded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace platform {

enum class AudioBus { Music, Effects };

// Where sounds are heard: the window backend's player, or nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(std::string_view sound, AudioBus bus, bool loop) = 0;
  virtual void Stop(std::string_view sound) = 0;
  virtual void SetBusMuted(AudioBus bus, bool muted) = 0;
  virtual void StopAll() = 0;
};

class AudioMiddleware {
 public:
  virtual ~AudioMiddleware() = default;
  // Posts a sound event by its name on a scene object (which may be null).
  virtual void Post(std::string_view event, const engine::GameObject* on) = 0;
  // Stops every sound that is playing.
  virtual void StopAll() = 0;
};
// The app installs the middleware in platform::ServiceSlot<AudioMiddleware>.

// A posted event as the middleware saw it.
struct PostedSound {
  std::string event;
  std::string object;  // the scene object's name, empty for none
  friend bool operator==(const PostedSound&, const PostedSound&) = default;
};

}  // namespace platform
