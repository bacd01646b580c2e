#pragma once
// Rich-text tags in labels: "<size=70%>", "<size=40>", "</size>", "<color=#RRGGBB>", "<b>",
// "<bounce>", "<wave>" and their closing forms. Unknown or malformed tags are shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine {

struct TextRun {
  std::string text;
  float sizeScale = 1;     // relative to the label's font size
  float absoluteSize = 0;  // > 0: "<size=40>" sets the size in points
  bool hasColor = false;
  Color color;
  bool bold = false;
  bool bounce = false;
  bool wave = false;
};

// Splits a rich text into runs of equal style. Line breaks stay inside the runs.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text as shown, without its tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
