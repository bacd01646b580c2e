#include "engine/text.hpp"

#include <charconv>

namespace engine {
namespace {

struct Style {
  float sizeScale = 1, absoluteSize = 0;
  bool hasColor = false;
  Color color;
  bool bold = false, bounce = false, wave = false;
};

// Tags are short; a longer one is shown as written.
constexpr size_t kMaxTagLength = 64;
// Styles nest at most this deep; deeper opening tags are still hidden but change nothing, so that
// a text of many thousand tags costs no more than its length.
constexpr size_t kMaxStyleDepth = 32;
// Sizes in points or percent beyond this are not sizes (the tag is shown as written).
constexpr float kMaxSize = 1000;

// A plain decimal number (no locale, no "nan" or "inf"), in [0, kMaxSize].
bool ParseSize(std::string_view s, float& out) {
  if (s.empty() || s.size() > 16) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::fixed);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0 && out <= kMaxSize;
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

// The open styles. Opening tags past the depth limit are only counted, and closed first.
struct StyleStack {
  std::vector<Style> styles{Style{}};
  size_t overflow = 0;
  const Style& top() const { return styles.back(); }
  void Push(const Style& s) {
    if (styles.size() < kMaxStyleDepth) styles.push_back(s);
    else ++overflow;
  }
  void Pop() {
    if (overflow > 0) --overflow;
    else if (styles.size() > 1) styles.pop_back();
  }
};

// Applies a tag to the style stack; false when the tag is not one we know (then it is shown, and
// the stack is unchanged).
bool ApplyTag(std::string_view tag, StyleStack& stack) {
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
    stack.Pop();
    return true;
  }
  Style s = stack.top();
  if (name == "size") {
    float v = 0;
    if (!value.empty() && value.back() == '%') {
      if (!ParseSize(value.substr(0, value.size() - 1), v)) return false;
      s.sizeScale = v / 100.f;
      s.absoluteSize = 0;
    } else {
      if (!ParseSize(value, v)) return false;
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
  stack.Push(s);
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  StyleStack stack;
  std::string pending;
  auto flush = [&](const Style& s) {
    if (pending.empty()) return;
    runs.push_back({pending, s.sizeScale, s.absoluteSize, s.hasColor, s.color, s.bold, s.bounce, s.wave});
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      // Only a short stretch is searched, so that a text full of '<' stays linear.
      const std::string_view ahead = text.substr(i + 1, kMaxTagLength);
      const size_t close = ahead.find('>');
      if (close != std::string_view::npos && ahead.substr(0, close).find('<') == std::string_view::npos) {
        const Style before = stack.top();  // the text so far keeps the style it was written in
        if (ApplyTag(ahead.substr(0, close), stack)) {
          flush(before);
          i += close + 2;
          continue;
        }
      }
    }
    pending += text[i++];
  }
  flush(stack.top());
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const auto& r : ParseRichText(text)) out += r.text;
  return out;
}

}  // namespace engine
