#pragma once
// A band of an SVG document's rows as a document of its own: the root element is given a new
// size and a view box over just those rows, so that the rasterizer draws the band at the size it
// is shown instead of the whole picture. A very tall picture (the map) is drawn this way in strips,
// only those in sight being made.
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

struct SvgRoot {
  float width = 0, height = 0;                       // the picture's own size in pixels
  float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;  // its view box
  size_t tagBegin = 0, tagEnd = 0;                   // the root tag, from its '<' to past its '>'
  std::string keptAttributes;                        // the root's attributes other than size and view
};

// The root element of an SVG document; empty when there is none, or when its size is not plain
// pixels (a unit other than px, a percentage), which only the rasterizer knows how to read.
std::optional<SvgRoot> ReadSvgRoot(std::string_view document);

// The document showing the rows [top, top + rows) of its own size, stretched to width by height
// pixels.
std::string SvgRows(std::string_view document, const SvgRoot& root, float top, float rows, int width, int height);

}  // namespace engine::sdl
