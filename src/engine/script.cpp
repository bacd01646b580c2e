/*
 * Turns a line-based text script into a list of commands and plays them into the engine's input.
 * LoadScript reads the file and hands it to ParseScript, which stops at the first faulty line, so
 * a Script comes out only when the whole text parsed. ScriptPlayer counts waits in calls of
 * BeforeFrame, so that has to be called once ahead of each frame; it runs commands until one sets
 * a wait. A command such as drag only queues events, split into frames by FrameBreak, and does not
 * hold back the commands after it, which is why finished() also looks at the input queue.
 */
#include "engine/script.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace engine {
namespace {

// The refusal messages in ParseLine spell the first two limits out in digits (86400 and 10000000),
// so change both together.
constexpr double kMaxWaitSeconds = 24 * 3600;
constexpr long kMaxFrames = 10'000'000;
constexpr float kMaxCoordinate = 100'000;
constexpr int kDragSteps = 8;

// Drops '\r' at the end only, which lets files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word of `rest`.
std::string_view NextWord(std::string_view& rest) {
  // Both the word and the remainder come out trimmed: "tap  10 20" gives "tap" and leaves "10 20".
  // ParseLine relies on this when it takes an empty `rest` to mean that no argument follows.
  rest = Trim(rest);
  const size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : Trim(rest.substr(end));
  return word;
}

// strtod needs a terminated string, which a view is not, hence the copy. The whole word must be
// consumed, so "5s" fails, and the finite test refuses "inf", "nan" and overflow such as "1e999".
bool ParseNumber(std::string_view s, double& out) {
  if (s.empty() || s.size() > 32) return false;
  const std::string tmp(s);
  char* end = nullptr;
  out = std::strtod(tmp.c_str(), &end);
  return end == tmp.c_str() + tmp.size() && std::isfinite(out);
}

// from_chars takes no leading '+' and reports overflow as an error, so "+5", "5x" and a number too
// big for a long are all refused.
bool ParseWhole(std::string_view s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Names match in lower case only; `key` is left alone when none does.
bool ParseKey(std::string_view name, Key& key) {
  struct Entry {
    std::string_view name;
    Key key;
  };
  static constexpr Entry table[] = {{"escape", Key::Escape}, {"backspace", Key::Backspace}, {"enter", Key::Enter},
                                    {"space", Key::Space},   {"left", Key::Left},           {"right", Key::Right},
                                    {"up", Key::Up},         {"down", Key::Down}};
  for (const auto& e : table)
    if (e.name == name) return key = e.key, true;
  return false;
}

// Reads `count` coordinates from `rest` into `out`.
bool ParsePoints(std::string_view& rest, float* out, int count) {
  // A missing coordinate reads as an empty word, which ParseNumber refuses. On failure `rest` and
  // `out` may be partly used up, so the caller has to give up the line.
  for (int i = 0; i < count; ++i) {
    double v = 0;
    if (!ParseNumber(NextWord(rest), v) || std::abs(v) > kMaxCoordinate) return false;
    out[i] = float(v);
  }
  return true;
}

// One line into a command; false with a message on a fault.
bool ParseLine(std::string_view line, ScriptCommand& c, std::string& message) {
  // Refusals use the comma operator: the message is assigned, then false is returned. Each branch
  // takes its own words off `rest`; click, text and screenshot take the remainder as it is, inner
  // spaces and '#' included, and clear it.
  std::string_view rest = line;
  const std::string_view verb = NextWord(rest);
  using K = ScriptCommand::Kind;
  double number = 0;
  if (verb == "wait") {
    c.kind = K::Wait;
    if (!ParseNumber(NextWord(rest), number) || number < 0 || number > kMaxWaitSeconds)
      return message = "wait needs seconds from 0 to 86400", false;
    c.seconds = number;
  } else if (verb == "frames") {
    c.kind = K::Frames;
    if (!ParseWhole(NextWord(rest), c.frames) || c.frames < 0 || c.frames > kMaxFrames)
      return message = "frames needs a whole number from 0 to 10000000", false;
  } else if (verb == "tap") {
    c.kind = K::Tap;
    float p[2];
    if (!ParsePoints(rest, p, 2)) return message = "tap needs two coordinates", false;
    c.from = {p[0], p[1]};
    // The finger is optional; without it the command keeps the pointer it was constructed with.
    if (!rest.empty()) {
      long finger = 0;
      if (!ParseWhole(NextWord(rest), finger) || finger < 0 || finger > 9) return message = "tap: the finger is 0 to 9", false;
      c.finger = int(finger);
    }
  } else if (verb == "drag") {
    c.kind = K::Drag;
    float p[4];
    if (!ParsePoints(rest, p, 4)) return message = "drag needs four coordinates", false;
    c.from = {p[0], p[1]};
    c.to = {p[2], p[3]};
    c.seconds = 0.2;
    if (!rest.empty()) {
      if (!ParseNumber(NextWord(rest), number) || number < 0 || number > 60) return message = "drag: seconds from 0 to 60", false;
      c.seconds = number;
    }
  } else if (verb == "wheel") {
    c.kind = K::Wheel;
    if (!ParseNumber(NextWord(rest), number) || std::abs(number) > 100) return message = "wheel needs notches from -100 to 100", false;
    c.wheel = float(number);
  } else if (verb == "click") {
    c.kind = K::Click;
    c.text = std::string(rest);
    if (c.text.empty()) return message = "click needs an object name", false;
    rest = {};
  } else if (verb == "key") {
    c.kind = K::Key;
    if (!ParseKey(NextWord(rest), c.key)) return message = "key needs escape, backspace, enter, space, left, right, up or down", false;
  } else if (verb == "text") {
    // Unlike click and screenshot, text accepts an empty remainder.
    c.kind = K::Text;
    c.text = std::string(rest);
    rest = {};
  } else if (verb == "screenshot") {
    c.kind = K::Screenshot;
    c.text = std::string(rest);
    if (c.text.empty()) return message = "screenshot needs a file name", false;
    rest = {};
  } else if (verb == "quit") {
    c.kind = K::Quit;
  } else {
    return message = "unknown command '" + std::string(verb.substr(0, 40)) + "'", false;
  }
  // Catches surplus arguments: "quit now" is refused because "now" is still in `rest`.
  if (!rest.empty()) return message = "unexpected '" + std::string(rest.substr(0, 40)) + "' after " + std::string(verb), false;
  return true;
}

}  // namespace

std::optional<Script> ParseScript(std::string_view text, ScriptError& error) {
  if (text.size() > kMaxScriptBytes) {
    error = {0, "the script is larger than 1 MiB"};
    return std::nullopt;
  }
  Script script;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so reported numbers match the file.
    ++number;
    if (line.size() > kMaxScriptLine) {
      error = {number, "line longer than 4096 bytes"};
      return std::nullopt;
    }
    if (line.find('\0') != std::string_view::npos) {
      error = {number, "NUL byte"};
      return std::nullopt;
    }
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand c;
    c.line = number;
    if (!ParseLine(line, c, error.message)) {
      error.line = number;
      return std::nullopt;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

std::optional<Script> LoadScript(const std::string& path, ScriptError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {0, "cannot read " + path};
    return std::nullopt;
  }
  // One byte more than the limit is asked for, so that an oversized file still exceeds it in
  // ParseScript without being read whole.
  std::string text(kMaxScriptBytes + 1, '\0');
  errno = 0;
  in.read(text.data(), std::streamsize(text.size()));
  // A folder opens, and only its read fails: it is no script, not an empty one.
  if (in.bad()) {
    error = {0, "cannot read " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string())};
    return std::nullopt;
  }
  // A file shorter than the buffer sets the stream's eof and fail bits, not bad, so gcount gives
  // the true length; without the cut the padding NULs would be refused.
  text.resize(size_t(in.gcount()));
  return ParseScript(text, error);
}

ScriptPlayer::ScriptPlayer(Script script, Engine& engine, double frameSeconds, Screenshot screenshot)
    : script_(std::move(script)),
      engine_(engine),
      runner_(engine, frameSeconds, /*keepWallClock=*/true),
      screenshot_(std::move(screenshot)) {}

bool ScriptPlayer::finished() const {
  // A trailing wait still runs out, and events already queued, such as the rest of a drag, still
  // get their frames.
  return next_ >= script_.commands.size() && framesToWait_ <= 0 && !engine_.input().hasPending();
}

void ScriptPlayer::BeforeFrame() {
  // After "frames 3" run ahead of frame 10, the count falls to 2, 1 and 0 ahead of frames 11, 12
  // and 13, and the next command runs ahead of 13. "frames 0" leaves the loop going in the same
  // call.
  if (framesToWait_ > 0 && --framesToWait_ > 0) return;
  while (framesToWait_ <= 0 && next_ < script_.commands.size()) Run(script_.commands[next_++]);
}

void ScriptPlayer::Post(InputEvent::Type type, int pointer, Vector2 at, float wheel) {
  // The braces follow the member order of InputEvent.
  engine_.input().Post({type, pointer, at, wheel, Key::None, {}});
}

void ScriptPlayer::Run(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  const double frame = runner_.frameSeconds;
  switch (c.kind) {
    // Taking off 1e-6 keeps a rounding error in the division from adding a frame: 0.5 s at 1/60 s
    // is 30 frames, not 31.
    case K::Wait:
      // Whole frames at the fixed step; a wait of 0 still lets one frame run.
      framesToWait_ = std::max(1L, long(std::ceil(c.seconds / frame - 1e-6)));
      break;
    case K::Frames:
      framesToWait_ = c.frames;
      break;
    case K::Tap:
      runner_.Tap(c.from, c.finger);
      break;
    case K::Click:
      // A name that is not found counts as a failure, and the script goes on.
      if (!runner_.Click(c.text)) ++failures_;
      break;
    case K::Key:
      runner_.PressKey(c.key);
      break;
    case K::Text:
      runner_.TypeText(c.text);
      break;
    case K::Drag: {
      // Press, move in even steps over the given time, release: one step a frame at least.
      const int frames = std::max(kDragSteps, int(std::lround(c.seconds / frame)));
      // The default 0.2 s at 1/60 s gives 12 moves, 14 frames with the press and the release; 0 s
      // still gives 8 moves. The breaks keep the moves from falling into one frame.
      Post(InputEvent::Type::PointerDown, -1, c.from);
      Post(InputEvent::Type::FrameBreak, -1, c.from);
      for (int i = 1; i <= frames; ++i) {
        const float t = float(i) / float(frames);
        const Vector2 at = c.from + (c.to - c.from) * t;
        Post(InputEvent::Type::PointerMove, -1, at);
        Post(InputEvent::Type::FrameBreak, -1, at);
      }
      Post(InputEvent::Type::PointerUp, -1, c.to);
      Post(InputEvent::Type::FrameBreak, -1, c.to);
      break;
    }
    case K::Wheel:
      // Uses the mouse position of the latest frame begun, so moves still in the queue do not
      // count. No FrameBreak follows, so events posted next can share its frame.
      Post(InputEvent::Type::Wheel, -1, engine_.input().mousePosition(), c.wheel);
      break;
    case K::Screenshot:
      if (!screenshot_ || !screenshot_(c.text)) {
        Debug::LogWarning("Script line " + std::to_string(c.line) + ": could not write the screenshot " + c.text);
        ++failures_;
      }
      break;
    case K::Quit:
      engine_.app().Quit();
      // Ends the loop in BeforeFrame, so commands after quit are skipped.
      next_ = script_.commands.size();
      break;
  }
}

}  // namespace engine
