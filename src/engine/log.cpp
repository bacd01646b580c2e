/*
 * Sends each log message to one shared sink, or to standard error when none is set. The Debug
 * calls meet in Emit, and SetSink swaps the sink under the same mutex. LogCapture installs its own
 * sink when made and puts the earlier one back when it ends, so nested captures must end in
 * reverse order.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}

void Emit(LogLevel level, std::string_view message) {
  Debug::Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    // Copied so that the call below runs without the lock; a sink that itself logs or calls
    // SetSink would otherwise deadlock.
    sink = CurrentSink();
  }
  std::string text(message);
  if (sink) {
    sink(level, text);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

}  // namespace

void Debug::Log(std::string_view message) { Emit(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Emit(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Emit(LogLevel::Error, message); }

Debug::Sink Debug::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture(bool echo) {
  previous_ = Debug::SetSink([this, echo](LogLevel level, const std::string& text) {
    {
      std::lock_guard lock(mutex_);
      entries_.push_back({level, text});
    }
    if (echo && previous_) previous_(level, text);
  });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts entries, not occurrences: a message holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
