#pragma once
// How a worn item's whole-percent bonus changes a value: the damage bounds are raised by it, the
// shield and the prices lowered by it. The percent is divided as a real number, so that bonuses
// below 100 count.

namespace game {

// The value raised by `percent` percent; a bonus below 1 leaves it as it is.
inline double RaisedByPercent(double value, int percent) {
  return percent >= 1 ? value + value * double(percent) / 100.0 : value;
}

// The value lowered by `percent` percent.
inline double LoweredByPercent(double value, int percent) { return value + value * (double(percent) / -100.0); }

}  // namespace game
