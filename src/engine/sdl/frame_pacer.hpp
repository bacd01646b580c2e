#pragma once
// Keeps the window's frames to a steady rate: 60 a second when the game asks for 60, the display's
// rate when it asks for the platform default (-1). Frames that fall behind are not made up for.
namespace engine::sdl {

class FramePacer {
 public:
  // Seconds between frames for the game's target frame rate and the display's refresh rate
  // (0 when unknown, read as 60).
  static double IntervalFor(int targetFrameRate, int displayRefreshRate);

  // Called once a frame at time `now` (seconds); gives how long to sleep before the next frame.
  double SleepBeforeNext(double now, double interval);

 private:
  double next_ = -1;
};

}  // namespace engine::sdl
