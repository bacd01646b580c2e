#include "engine/sdl/fill_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

void AddQuad(std::vector<UnitPoint>& out, float u0, float v0, float u1, float v1) {
  out.insert(out.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v0}, {u1, v1}, {u0, v1}});
}

// Where a ray from the centre at `angle` (radians, 0 pointing down, growing clockwise as seen on
// screen) leaves the unit square.
UnitPoint EdgePoint(float angle) {
  const float dx = -std::sin(angle), dy = -std::cos(angle);
  const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

std::vector<UnitPoint> FullQuad() {
  std::vector<UnitPoint> out;
  AddQuad(out, 0, 0, 1, 1);
  return out;
}

std::vector<UnitPoint> FillTriangles(Image::FillMethod method, int origin, float amount) {
  amount = Clamp01(amount);
  std::vector<UnitPoint> out;
  if (amount <= 0) return out;
  switch (method) {
    case Image::FillMethod::Horizontal:
      if (origin == 1) AddQuad(out, 1 - amount, 0, 1, 1);
      else AddQuad(out, 0, 0, amount, 1);
      return out;
    case Image::FillMethod::Vertical:
      if (origin == 1) AddQuad(out, 0, 1 - amount, 1, 1);
      else AddQuad(out, 0, 0, 1, amount);
      return out;
    case Image::FillMethod::Radial360:
      break;
  }
  // Radial: a fan around the centre, starting at the bottom (0), right (1), top (2) or left (3)
  // and sweeping clockwise. The square's corners are always among the fan's points, so edges stay
  // straight.
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  static constexpr float kStartQuarter[] = {0, 3, 2, 1};  // quarter turns clockwise from the bottom
  const float start = kStartQuarter[std::clamp(origin, 0, 3)] * kTurn / 4;
  const float sweep = amount * kTurn;
  std::vector<float> angles{0};
  for (int step = 1; step <= 8; step += 2) {
    const float corner = float(step) * kTurn / 8;
    if (corner < sweep) angles.push_back(corner);
  }
  angles.push_back(sweep);
  const UnitPoint centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] <= angles[i]) continue;
    out.push_back(centre);
    out.push_back(EdgePoint(start + angles[i]));
    out.push_back(EdgePoint(start + angles[i + 1]));
  }
  return out;
}

}  // namespace engine::sdl
