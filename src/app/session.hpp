#pragma once
// One run of the game: sets the engine up from the options, then plays frames headless or in a
// window, with the script's input, until the run ends; then sends the quit notice (so the game
// saves) and writes the screenshot asked for.
#include <memory>
#include <optional>

#include "command_line.hpp"
#include "engine/engine.hpp"
#include "engine/sdl/script.hpp"
#include "platform/audio/audio_middleware.hpp"

namespace engine::sdl {
class Window;
class FrameRenderer;
}  // namespace engine::sdl

namespace app {

class Session {
 public:
  explicit Session(const Options& options);
  ~Session();

  // Reads the script; false (with a message) when it is faulty.
  bool Prepare();
  // Plays the run; gives the process's exit status.
  int Run();

 private:
  int RunHeadless();
  int RunWindowed();
  bool RunEnds(long frame);
  // Draws the current state off-screen (headless) or into the window's back buffer, and saves it.
  bool Photograph(const std::string& path);
  int Finish();
  // Installs the audio middleware: heard through the sound device in a window, recorded only
  // headless.
  void StartAudio(bool withSound);

  static constexpr double kFixedStep = 1.0 / 60;

  const Options& options_;
  engine::Engine engine_;
  std::unique_ptr<engine::sdl::ScriptPlayer> script_;
  std::unique_ptr<engine::sdl::Window> window_;
  std::unique_ptr<engine::sdl::FrameRenderer> renderer_;
  std::unique_ptr<platform::AudioOutput> sound_;
  const engine::Component* pressed_ = nullptr;
  int failures_ = 0;
};

}  // namespace app
