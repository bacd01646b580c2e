/*
 * Parses the sound project's text into an ordered list of rules and finds the rule for an event by
 * wildcard matching. Parse splits each line into words and checks them before storing a rule; Find
 * then returns the first match, so specific patterns must stand above general ones. SoundFor fills
 * in the sound's name for an event that Find has matched.
 */
#include "platform/audio/sound_project.hpp"

namespace platform {
namespace {

constexpr size_t kMaxLine = 512;
constexpr size_t kMaxRules = 1024;

// The words are views into `line`, so its text must outlive them. Runs of blanks give no empty
// words, and '\r' counts as blank so that CRLF files parse.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool ParseAction(std::string_view s, SoundRule::Action& out) {
  using A = SoundRule::Action;
  struct Entry {
    std::string_view name;
    A action;
  };
  static constexpr Entry table[] = {{"play", A::Play}, {"loop", A::Loop}, {"stop", A::Stop}, {"mute", A::Mute}, {"resume", A::Resume}};
  for (const auto& e : table)
    if (e.name == s) return out = e.action, true;
  return false;
}

}  // namespace

// Both texts must be used up. With "a*c" and "abcc", the star first takes "b", and the first 'c'
// ends the pattern too early; the star is then widened to "bc" and the last 'c' matches.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // Greedy matching with one point to come back to: linear for patterns of single stars.
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p, ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and the rest of the pattern is
      // tried again.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string SoundRule::SoundFor(std::string_view event) const {
  const size_t star = pattern.find('*'), hole = sound.find('*');
  if (star == std::string::npos || hole == std::string::npos || pattern.find('*', star + 1) != std::string::npos)
    return sound;
  // The characters outside the star. For "VO_*" this is 3, so "VO_12" leaves 5 - 3 = 2 characters
  // from position 3: "12".
  const size_t fixed = pattern.size() - 1;
  const std::string_view matched = event.size() >= fixed ? event.substr(star, event.size() - fixed) : std::string_view();
  std::string out = sound;
  out.replace(hole, 1, matched);
  return out;
}

SoundProject SoundProject::Parse(std::string_view text, std::vector<std::string>& problems) {
  SoundProject project;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // Cutting the line bounds the splitting work; the length check below still refuses an overlong
    // rule, while an overlong comment is skipped quietly.
    const auto words = Words(line.substr(0, kMaxLine));
    if (words.empty() || words[0].front() == '#') continue;
    SoundRule rule;
    const bool ok = words.size() == 4 && line.size() <= kMaxLine && ParseAction(words[1], rule.action) &&
                    (words[3] == "music" || words[3] == "effects");
    // A rule past the limit is reported with the same message as a malformed one.
    if (!ok || project.rules_.size() >= kMaxRules) {
      problems.push_back("sound project line " + std::to_string(number) + " is not PATTERN ACTION SOUND BUS");
      continue;
    }
    rule.pattern = std::string(words[0]);
    rule.sound = words[2] == "-" ? std::string() : std::string(words[2]);
    rule.bus = words[3] == "music" ? AudioBus::Music : AudioBus::Effects;
    project.rules_.push_back(std::move(rule));
  }
  return project;
}

// The pointer refers into this project's list, so it must not outlive the project.
const SoundRule* SoundProject::Find(std::string_view event) const {
  for (const SoundRule& r : rules_)
    if (MatchesPattern(r.pattern, event)) return &r;
  return nullptr;
}

}  // namespace platform
