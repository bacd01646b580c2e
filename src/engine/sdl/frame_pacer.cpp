#include "engine/sdl/frame_pacer.hpp"

#include <algorithm>

namespace engine::sdl {

double FramePacer::IntervalFor(int target, int display) {
  constexpr int kMaxRate = 1000;
  if (target > 0) return 1.0 / std::min(target, kMaxRate);
  return 1.0 / (display > 0 ? std::min(display, kMaxRate) : 60);
}

double FramePacer::SleepBeforeNext(double now, double interval) {
  if (next_ < 0) next_ = now;
  next_ += interval;
  // More than a frame behind (a slow frame, a stop in a debugger): start the schedule again from
  // now instead of rushing frames out to catch up.
  if (next_ < now - interval) next_ = now;
  return std::max(0.0, next_ - now);
}

}  // namespace engine::sdl
