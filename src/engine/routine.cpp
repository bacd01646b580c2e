/*
 * Builds the waits that routines suspend on and stamps them with the clock. The functions at the
 * end only record kind, length and condition; the clock is first read in StampWait, when a routine
 * suspends.
 */
#include "engine/routine.hpp"

#include "engine/engine.hpp"

namespace engine::detail {

RoutineWait MakeWait(RoutineWait::Kind kind, double seconds, std::function<bool()> condition) {
  RoutineWait w;
  w.kind = kind;
  // A NaN or negative length waits one frame, like a wait of 0 s, rather than for ever.
  w.seconds = seconds > 0 ? seconds : 0;
  w.condition = std::move(condition);
  return w;
}

void StampWait(RoutineWait& w) {
  // Without an engine there is no clock, and the wait keeps the frame and start time it had.
  if (!Engine::exists()) return;
  const Clock& c = Engine::current().clock();
  w.frame = c.frameCount();
  // Real-time waits start from the unscaled clock, so pausing or slowing game time does not shift
  // their start.
  w.startedAt = w.kind == RoutineWait::Kind::RealSeconds ? c.unscaledTime() : c.time();
}

}  // namespace engine::detail

namespace engine {

detail::WaitAwaiter WaitForSeconds(double s) { return {detail::MakeWait(RoutineWait::Kind::GameSeconds, s, {})}; }
detail::WaitAwaiter WaitForSecondsRealtime(double s) { return {detail::MakeWait(RoutineWait::Kind::RealSeconds, s, {})}; }
detail::WaitAwaiter NextFrame() { return {detail::MakeWait(RoutineWait::Kind::NextFrame, 0, {})}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> c) { return {detail::MakeWait(RoutineWait::Kind::Until, 0, std::move(c))}; }
detail::WaitAwaiter WaitWhile(std::function<bool()> c) { return {detail::MakeWait(RoutineWait::Kind::While, 0, std::move(c))}; }

}  // namespace engine
