#pragma once
// The engine's debug log. Tests install a sink to read what was logged.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Replaces where messages go; an empty sink restores standard error. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

// Collects every message logged while it lives (and still passes them on to the previous sink
// when `echo` is set).
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Entry {
    LogLevel level;
    std::string text;
  };
  // Read while no other thread logs (the capture itself may be fed from any thread).
  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  Debug::Sink previous_;
};

}  // namespace engine
