#pragma once
// The part of an image's rectangle that its fill shows, as triangles in the rectangle's unit square
// (u to the right, v up, both 0 to 1). The same points serve as texture coordinates, so a filled
// image shows the matching part of its picture rather than a squeezed copy.
#include <vector>

#include "engine/ui/widgets.hpp"

namespace engine::sdl {

struct UnitPoint {
  float u = 0, v = 0;
};

// Three points per triangle. Empty when nothing shows (fill 0).
std::vector<UnitPoint> FillTriangles(Image::FillMethod method, int origin, float amount);

// A whole image: the unit square as two triangles.
std::vector<UnitPoint> FullQuad();

}  // namespace engine::sdl
