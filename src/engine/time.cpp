/*
 * Converts between calendar dates and tick counts from 0001-01-01, and keeps the engine's frame
 * time. DateTime goes through a day number in both directions, and its arithmetic stays within 0
 * to MaxTicks. Clock gathers scaled and unscaled time, moving only when Advance is called, and the
 * static Time functions forward to the current engine's clocks.
 */
#include "engine/time.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/engine.hpp"

namespace engine {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms, shifted).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end. 0001-01-01 becomes year 0
  // with doy 306, and 306 - 719468 + 719162 gives day 0.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: -1 gives era -1
  // and yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t sinceEpoch1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return sinceEpoch1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing. On the last day of an era, 146096 - 100 + 4 - 1 =
  // 145999 gives year 399; without the last term it would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

// The time parts are simply added up, so a second of 60 runs into the next minute.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int ms, Kind kind) {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t ticks = days * TicksPerDay + (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * TicksPerSecond +
                        int64_t(ms) * TicksPerMillisecond;
  return {ticks, kind};
}

DateTime::Civil DateTime::ToCivil() const {
  Civil c{};
  // Ticks outside the range are shown as the nearest end of it.
  const int64_t t = std::clamp<int64_t>(ticks, 0, MaxTicks);
  const int64_t days = t / TicksPerDay;
  int64_t rest = t % TicksPerDay;
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / (3600 * TicksPerSecond));
  rest %= 3600 * TicksPerSecond;
  c.minute = static_cast<int>(rest / (60 * TicksPerSecond));
  rest %= 60 * TicksPerSecond;
  c.second = static_cast<int>(rest / TicksPerSecond);
  rest %= TicksPerSecond;
  c.millisecond = static_cast<int>(rest / TicksPerMillisecond);
  return c;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // An infinite or NaN step leaves the time unchanged; finite steps that overshoot stop at 0 or
  // MaxTicks.
  if (!std::isfinite(seconds)) return *this;
  const double wanted = double(ticks) + seconds * double(TicksPerSecond);
  if (wanted <= 0) return {0, kind};
  if (wanted >= double(MaxTicks)) return {MaxTicks, kind};
  // Added as an integer, so that whole milliseconds stay exact on large tick counts.
  const double delta = seconds * double(TicksPerSecond);
  int64_t sum = 0;
  // llround needs a value that fits 64 bits. Where the step or the sum does not, the rounded
  // double serves, already known to lie in range.
  if (std::abs(delta) >= 9e18 || __builtin_add_overflow(ticks, std::llround(delta), &sum)) sum = std::llround(wanted);
  return {std::clamp<int64_t>(sum, 0, MaxTicks), kind};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  int64_t diff = 0;
  // Subtracting as integers keeps small differences between large tick counts exact; doubles step
  // in only when the difference overflows.
  if (__builtin_sub_overflow(ticks, earlier.ticks, &diff))
    return (double(ticks) - double(earlier.ticks)) / double(TicksPerSecond);
  return double(diff) / double(TicksPerSecond);
}

std::string DateTime::ToString() const {
  const Civil c = ToCivil();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                c.second, c.millisecond);
  return buf;
}

DateTime SystemWallClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec, ms, DateTime::Kind::Local);
}

// Zero, negative and NaN scales all fail the comparison and stop scaled time.
void Clock::SetTimeScale(double s) { timeScale_ = s > 0 ? std::min(s, MaxTimeScale) : 0; }

void Clock::Advance(double unscaledDelta) {
  // Written as a negated test so that NaN is caught too. A bad delta counts as zero, but the frame
  // is still counted.
  if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  unscaledDelta_ = unscaledDelta;
  // The scale applies to this step alone: 0.02 s at scale 0.5 adds 0.01 to time_, and later scale
  // changes leave that sum as it is.
  delta_ = unscaledDelta * timeScale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta;
  ++frame_;
}

double Time::deltaTime() { return Engine::current().clock().deltaTime(); }
double Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime(); }
double Time::time() { return Engine::current().clock().time(); }
double Time::unscaledTime() { return Engine::current().clock().unscaledTime(); }
// The same sum of deltas as unscaledTime, so it stands still between two calls of Advance.
double Time::realtimeSinceStartup() { return Engine::current().clock().unscaledTime(); }
double Time::timeScale() { return Engine::current().clock().timeScale(); }
void Time::SetTimeScale(double scale) { Engine::current().clock().SetTimeScale(scale); }
uint64_t Time::frameCount() { return Engine::current().clock().frameCount(); }
DateTime Time::Now() { return Engine::current().wallClock().Now(); }

}  // namespace engine
