#pragma once
// Clocks: the frame clock (game time, scaled by the time scale, and real time) and the local wall
// clock with milliseconds. Both are injectable: the headless runner steps frames with a chosen
// delta and sets the wall clock apart from it.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A calendar date and time as 100-ns ticks since 0001-01-01 00:00, with its kind, as the save file
// stores it.
struct DateTime {
  enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
  int64_t ticks = 0;
  Kind kind = Kind::Unspecified;

  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0, Kind kind = Kind::Local);
  struct Civil {
    int year, month, day, hour, minute, second, millisecond;
  };
  Civil ToCivil() const;
  // Kept inside [0, MaxTicks]; a NaN or infinite amount changes nothing.
  DateTime AddSeconds(double seconds) const;
  // this - earlier, in seconds (fractions included). Safe for any ticks, also those read from a save.
  double SecondsSince(const DateTime& earlier) const;
  std::string ToString() const;  // "2026-12-27 11:40:08.250"
  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime Now() const = 0;  // local time
};

class SystemWallClock final : public WallClock {
 public:
  DateTime Now() const override;
};

// A wall clock that moves only when told to.
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(DateTime start = DateTime::FromCivil(2026, 1, 1, 12, 0, 0)) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime t) { now_ = t; }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

// The frame clock, stepped by the engine once a frame.
class Clock {
 public:
  void Advance(double unscaledDelta);

  double deltaTime() const { return delta_; }
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double timeScale() const { return timeScale_; }
  static constexpr double MaxTimeScale = 100;
  // Kept in [0, MaxTimeScale]; NaN reads as 0.
  void SetTimeScale(double s);
  uint64_t frameCount() const { return frame_; }

 private:
  double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0, timeScale_ = 1;
  uint64_t frame_ = 0;
};

// The game's view of the clocks of the running engine.
struct Time {
  static double deltaTime();
  static double unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static double timeScale();
  static void SetTimeScale(double scale);
  static uint64_t frameCount();
  static DateTime Now();  // local wall clock
};

}  // namespace engine
