#pragma once
// The sound project: which sound each event plays, and on which bus. It is a text of one rule a
// line, "PATTERN ACTION SOUND BUS", where PATTERN is an event name that may hold '*' wildcards,
// ACTION is play, loop, stop, mute or resume, SOUND names one of the player's sounds ("-" for
// none) and BUS is music or effects. The first rule that matches an event wins. When PATTERN has
// one '*', a '*' in SOUND stands for what it matched: "VO_* play voice_* effects" plays the sound
// "voice_12" for the event VO_12.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_middleware.hpp"

namespace platform {

struct SoundRule {
  enum class Action { Play, Loop, Stop, Mute, Resume };
  std::string pattern;
  Action action = Action::Play;
  std::string sound;
  AudioBus bus = AudioBus::Effects;

  // The sound this rule plays for `event`, one it matches.
  std::string SoundFor(std::string_view event) const;
};

class SoundProject {
 public:
  // Reads the rules; a faulty line is left out and described in `problems`.
  static SoundProject Parse(std::string_view text, std::vector<std::string>& problems);

  // The first rule for this event, if any.
  const SoundRule* Find(std::string_view event) const;
  size_t size() const { return rules_.size(); }

 private:
  std::vector<SoundRule> rules_;
};

// Whether `name` matches `pattern`, where '*' stands for any run of characters.
bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace platform
