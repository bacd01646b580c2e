#pragma once
// Timed input for scripted runs: a text of one command a line (the README describes the format),
// parsed up front and played frame by frame into the engine's input.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/headless.hpp"

namespace engine {

struct ScriptCommand {
  enum class Kind { Wait, Frames, Tap, Click, Key, Text, Drag, Wheel, Screenshot, Quit };
  Kind kind = Kind::Wait;
  double seconds = 0;    // wait, drag
  long frames = 0;       // frames
  Vector2 from, to;      // tap (from), drag
  int finger = -1;       // tap: -1 the mouse, 0 and up a finger
  float wheel = 0;       // wheel notches
  Key key = Key::None;
  std::string text;      // click: object name; text: what to type; screenshot: file
  int line = 0;
};

struct Script {
  std::vector<ScriptCommand> commands;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

inline constexpr size_t kMaxScriptBytes = 1 << 20;
inline constexpr size_t kMaxScriptLine = 4096;

// Reads a script; on a fault, gives the first faulty line and what is wrong with it.
std::optional<Script> ParseScript(std::string_view text, ScriptError& error);
// Reads a script file (at most kMaxScriptBytes).
std::optional<Script> LoadScript(const std::string& path, ScriptError& error);

// Plays a script into an engine: call BeforeFrame before each frame.
class ScriptPlayer {
 public:
  using Screenshot = std::function<bool(const std::string& path)>;
  ScriptPlayer(Script script, Engine& engine, double frameSeconds, Screenshot screenshot = {});

  // Runs the commands due before this frame, up to the next wait.
  void BeforeFrame();
  // The last command has run and the input it gave has been handled.
  bool finished() const;
  int failures() const { return failures_; }

 private:
  void Run(const ScriptCommand& c);
  void Post(InputEvent::Type type, int pointer, Vector2 at, float wheel = 0);

  Script script_;
  Engine& engine_;
  HeadlessRunner runner_;
  Screenshot screenshot_;
  size_t next_ = 0;
  long framesToWait_ = 0;
  int failures_ = 0;
};

}  // namespace engine
