/*
 * Reads the root tag of an SVG text, then writes the text again with that tag replaced, so that a
 * new size and view box apply to the same drawing. ReadSvgRoot goes through the tag attribute by
 * attribute and gives an empty result at the first thing it cannot read. SvgRows cuts the text at
 * the offsets stored in the SvgRoot, so both must be given the same document.
 */
#include "engine/sdl/svg_slice.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

namespace engine::sdl {
namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A number with nothing after it but "px" (and spaces).
std::optional<float> Pixels(std::string_view text) {
  while (!text.empty() && Space(text.front())) text.remove_prefix(1);
  while (!text.empty() && Space(text.back())) text.remove_suffix(1);
  if (text.ends_with("px")) text.remove_suffix(2);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text and be above zero: " 48px " gives 48, while "50%" stops
  // at the percent sign and gives nothing. Put as a negation, the last test turns away NaN too.
  if (error != std::errc{} || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
  return value;
}

// Reads the first `count` numbers, parted by spaces or commas. Text after them is ignored; with
// too few, from_chars finds no number and the result is empty.
std::optional<std::vector<float>> Numbers(std::string_view text, size_t count) {
  std::vector<float> out;
  size_t i = 0;
  while (out.size() < count) {
    while (i < text.size() && (Space(text[i]) || text[i] == ',')) ++i;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error != std::errc{}) return std::nullopt;
    out.push_back(value);
    i = size_t(end - text.data());
  }
  return out;
}

std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", double(value));
  return buffer;
}

}  // namespace

std::optional<SvgRoot> ReadSvgRoot(std::string_view doc) {
  // The first element named svg; declarations and comments before it are skipped by the search.
  size_t begin = 0;
  while ((begin = doc.find("<svg", begin)) != std::string_view::npos) {
    // The name must end here, or a longer element name that starts with svg would be taken for the
    // root.
    if (begin + 4 < doc.size() && (Space(doc[begin + 4]) || doc[begin + 4] == '>')) break;
    begin += 4;
  }
  if (begin == std::string_view::npos) return std::nullopt;
  SvgRoot root;
  root.tagBegin = begin;
  std::optional<float> width, height;
  std::optional<std::vector<float>> view;
  size_t i = begin + 4;
  while (true) {
    while (i < doc.size() && Space(doc[i])) ++i;
    if (i >= doc.size()) return std::nullopt;
    // Quoted values are consumed whole further down, so a '>' inside one does not end the tag
    // here.
    if (doc[i] == '>') break;
    if (doc[i] == '/') return std::nullopt;  // an empty picture
    const size_t nameBegin = i;
    while (i < doc.size() && doc[i] != '=' && !Space(doc[i]) && doc[i] != '>') ++i;
    const std::string_view name = doc.substr(nameBegin, i - nameBegin);
    while (i < doc.size() && Space(doc[i])) ++i;
    if (i >= doc.size() || doc[i] != '=') return std::nullopt;
    ++i;
    while (i < doc.size() && Space(doc[i])) ++i;
    if (i >= doc.size() || (doc[i] != '"' && doc[i] != '\'')) return std::nullopt;
    const char quote = doc[i++];
    const size_t valueBegin = i;
    while (i < doc.size() && doc[i] != quote) ++i;
    if (i >= doc.size()) return std::nullopt;
    const std::string_view value = doc.substr(valueBegin, i - valueBegin);
    ++i;
    if (name == "width") {
      // An unreadable size fails the whole read: counted as missing, it would be replaced by the
      // view box's size below.
      if (!(width = Pixels(value))) return std::nullopt;
    } else if (name == "height") {
      if (!(height = Pixels(value))) return std::nullopt;
    } else if (name == "viewBox") {
      view = Numbers(value, 4);
      if (!view || !((*view)[2] > 0) || !((*view)[3] > 0)) return std::nullopt;
    } else if (name != "preserveAspectRatio") {
      // `i` is already past the closing quote, so the attribute is copied with its quotes as
      // written.
      root.keptAttributes += " ";
      root.keptAttributes += doc.substr(nameBegin, i - nameBegin);
    }
  }
  root.tagEnd = i + 1;
  if (view) root.viewX = (*view)[0], root.viewY = (*view)[1], root.viewWidth = (*view)[2], root.viewHeight = (*view)[3];
  // Without a size the view box is the size; without a view box the size is the view.
  root.width = width.value_or(root.viewWidth);
  // A view box of "0 0 100 400" with only a width of 50 gives a picture of 50 by 400. With neither
  // size nor view box these stay 0, which the next test rejects.
  root.height = height.value_or(root.viewHeight);
  if (!(root.width > 0) || !(root.height > 0)) return std::nullopt;
  if (!view) root.viewWidth = root.width, root.viewHeight = root.height;
  return root;
}

std::string SvgRows(std::string_view doc, const SvgRoot& root, float top, float rows, int width, int height) {
  // View box units for each pixel row. With a view 400 high on a picture 800 high this is 0.5, so
  // top 100 and rows 200 become a view that starts 50 below viewY and is 100 high.
  const float perRow = root.viewHeight / root.height;
  std::string out;
  out.reserve(doc.size() + 128);
  out += doc.substr(0, root.tagBegin);
  out += "<svg";
  out += root.keptAttributes;
  out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"" +
         Number(root.viewX) + " " + Number(root.viewY + top * perRow) + " " + Number(root.viewWidth) + " " +
         Number(rows * perRow) + "\" preserveAspectRatio=\"none\">";
  out += doc.substr(root.tagEnd);
  return out;
}

}  // namespace engine::sdl
