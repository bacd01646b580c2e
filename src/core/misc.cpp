#include "core/misc.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// A whole number of at least `digits` digits. Values that are not positive (NaN, -0 included)
// print as 0, so no text ever shows "-0".
std::string WholeNumber(double value, int digits = 1) {
  if (!(value > 0)) value = 0;
  char buffer[64];  // enough for the largest float, written out
  std::snprintf(buffer, sizeof buffer, "%0*.0f", digits, value);
  return buffer;
}

}  // namespace

std::string Misc::ToTime(float timeInSeconds, bool onlyminutes) {
  const double t = std::isfinite(timeInSeconds) ? double(timeInSeconds) : 0.0;
  const std::string minutes = WholeNumber(std::floor(t / 60));
  if (onlyminutes) return minutes;
  // fmod keeps the sign of the dividend; a negative remainder is raised to 0 by WholeNumber.
  return minutes + ":" + WholeNumber(std::floor(std::fmod(t, 60.0)), 2);
}

std::string Misc::ToMoney(float amount, bool startK) {
  static constexpr std::array<const char*, 5> units{"", "K", "M", "G", "T"};
  double value = std::isfinite(amount) ? double(amount) : 0.0;
  size_t unit = 0;
  while (std::fabs(value) >= 1000 && unit + 1 < units.size()) {
    value /= 1000;
    ++unit;
  }
  if (unit == 1 && !startK) {  // thousands are written out in full unless asked for
    value *= 1000;
    unit = 0;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  std::string text = buffer;
  if (text == "-0") text = "0";
  if (unit > 0) text += std::string(" ") + units[unit];
  return text;
}

engine::Vector3 Misc::RandomizePosition(engine::Vector3 center, float min, float max) {
  const float angle = engine::Random::Range(0.f, 2 * std::numbers::pi_v<float>);
  const float radius = engine::Random::Range(min, max);
  return center + engine::Vector3(std::cos(angle), std::sin(angle), 0) * radius;
}
