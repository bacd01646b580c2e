// Reading an SVG document's root element, and cutting a band of its rows as a document of its own.
#include <gtest/gtest.h>

#include "engine/sdl/svg_slice.hpp"

namespace engine::sdl {
namespace {

// Explicit width and height win over the viewBox: the second case gives 40 by 20, not 4 by 2. The
// viewBox supplies the size only where both are absent, as in the 300 by 9000 case.
TEST(SvgSlice, TheRootTellsThePicturesOwnSize) {
  struct Case {
    const char* document;
    float width, height;  // 0: not read
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="940" height="6100">)", 940, 6100},
      {R"(<?xml version="1.0"?><!-- a map --><svg width='40px' height='20px' viewBox="0 0 4 2">)", 40, 20},
      {R"(<svg viewBox="0,0 300 9000" xmlns="http://www.w3.org/2000/svg">)", 300, 9000},
      {R"(<svg width="10cm" height="20cm">)", 0, 0},   // a size only the rasterizer can read
      {R"(<svg width="100%" height="100%">)", 0, 0},
      {R"(<svg width="0" height="20">)", 0, 0},
      {R"(<svgx width="10" height="20">)", 0, 0},
      {R"(<svg width="10" height="20")", 0, 0},        // cut short
      {R"(<svg width=10 height=20>)", 0, 0},           // unquoted
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<SvgRoot> root = ReadSvgRoot(c.document);
    EXPECT_EQ(root.has_value(), c.width > 0) << c.document;
    // EXPECT_EQ above does not end the test, so an empty root must be skipped here before it is
    // dereferenced.
    if (!root || c.width == 0) continue;
    EXPECT_EQ(root->width, c.width) << c.document;
    EXPECT_EQ(root->height, c.height) << c.document;
  }
}

TEST(SvgSlice, ABandKeepsTheRestOfTheDocumentAndViewsOnlyItsRows) {
  // The size is twice the viewBox on both axes, so mixing up picture rows and viewBox units would
  // change the result.
  const std::string doc =
      R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="100" height="1000" viewBox="0 0 50 500">)"
      R"(<rect width="50" height="500"/></svg>)";
  const std::optional<SvgRoot> root = ReadSvgRoot(doc);
  ASSERT_TRUE(root);
  // Rows 200 to 300 of 1000 map onto a viewBox 500 high: 200 * 0.5 = 100 for its top, 100 * 0.5 =
  // 50 for its height.
  const std::string band = SvgRows(doc, *root, 200, 100, 30, 30);
  EXPECT_EQ(band,
            R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" )"
            R"(viewBox="0.0000 100.0000 50.0000 50.0000" preserveAspectRatio="none">)"
            R"(<rect width="50" height="500"/></svg>)");
}

}  // namespace
}  // namespace engine::sdl
