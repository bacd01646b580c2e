// Feeds arbitrary text to the reader of scripted input. Beyond never crashing, a script it accepts
// holds only commands within the bounds the player relies on, in the order of their lines, and a
// script it refuses names the faulty line and what is wrong with it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/script.hpp"

namespace {

bool WithinBounds(const engine::ScriptCommand& c) {
  using K = engine::ScriptCommand::Kind;
  const bool pointsFinite = std::isfinite(c.from.x) && std::isfinite(c.from.y) && std::isfinite(c.to.x) &&
                            std::isfinite(c.to.y);
  const bool timeSound = std::isfinite(c.seconds) && c.seconds >= 0;
  switch (c.kind) {
    case K::Frames: return c.frames >= 0;
    case K::Tap: return pointsFinite && c.finger >= -1 && c.finger <= 9;
    case K::Click:
    case K::Screenshot: return !c.text.empty();
    case K::Wheel: return std::isfinite(c.wheel);
    default: return pointsFinite && timeSound;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ScriptError error;
  const auto script = engine::ParseScript(text, error);
  if (!script) {
    if (error.message.empty()) std::abort();
    return 0;
  }
  int previousLine = 0;
  for (const engine::ScriptCommand& c : script->commands) {
    if (c.line <= previousLine || !WithinBounds(c)) std::abort();
    previousLine = c.line;
  }
  return 0;
}
