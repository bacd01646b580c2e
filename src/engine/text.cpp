#include "engine/text.hpp"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

struct Style {
  float sizeScale = 1, absoluteSize = 0;
  bool hasColor = false;
  Color color;
  bool bold = false, bounce = false, wave = false;
};

bool ParseFloat(std::string_view s, float& out) {
  if (s.empty() || s.size() > 16) return false;
  std::string tmp(s);
  char* end = nullptr;
  out = std::strtof(tmp.c_str(), &end);
  return end == tmp.c_str() + tmp.size();
}

bool ParseHexColor(std::string_view s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    auto r = std::from_chars(s.data() + 1 + 2 * i, s.data() + 3 + 2 * i, v[i], 16);
    if (r.ec != std::errc() || r.ptr != s.data() + 3 + 2 * i) return false;
  }
  out = Color::FromBytes(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
  return true;
}

// Applies a tag to the style stack; false when the tag is not one we know (then it is shown).
bool ApplyTag(std::string_view tag, std::vector<Style>& stack) {
  const bool closing = !tag.empty() && tag[0] == '/';
  if (closing) tag.remove_prefix(1);
  std::string_view name = tag, value;
  if (auto eq = tag.find('='); eq != std::string_view::npos) {
    name = tag.substr(0, eq);
    value = tag.substr(eq + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
  }
  static constexpr std::string_view known[] = {"size", "color", "b", "bounce", "wave"};
  bool isKnown = false;
  for (auto k : known) isKnown |= (name == k);
  if (!isKnown) return false;
  if (closing) {
    if (!value.empty()) return false;
    if (stack.size() > 1) stack.pop_back();
    return true;
  }
  Style s = stack.back();
  if (name == "size") {
    float v = 0;
    if (!value.empty() && value.back() == '%') {
      if (!ParseFloat(value.substr(0, value.size() - 1), v)) return false;
      s.sizeScale = v / 100.f;
      s.absoluteSize = 0;
    } else {
      if (!ParseFloat(value, v)) return false;
      s.absoluteSize = v;
    }
  } else if (name == "color") {
    if (!ParseHexColor(value, s.color)) return false;
    s.hasColor = true;
  } else if (!value.empty()) {
    return false;
  } else if (name == "b") {
    s.bold = true;
  } else if (name == "bounce") {
    s.bounce = true;
  } else if (name == "wave") {
    s.wave = true;
  }
  stack.push_back(s);
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  std::vector<Style> stack{Style{}};
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& s = stack.back();
    runs.push_back({pending, s.sizeScale, s.absoluteSize, s.hasColor, s.color, s.bold, s.bounce, s.wave});
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      const size_t nextOpen = text.find('<', i + 1);
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
          close - i <= 64) {
        std::vector<Style> trial = stack;
        if (ApplyTag(text.substr(i + 1, close - i - 1), trial)) {
          flush();
          stack = std::move(trial);
          i = close + 1;
          continue;
        }
      }
    }
    pending += text[i++];
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const auto& r : ParseRichText(text)) out += r.text;
  return out;
}

}  // namespace engine
