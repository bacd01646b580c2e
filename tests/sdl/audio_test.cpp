// Sound events: the sound project's rules, the desktop middleware that applies them, and the
// player that makes the sounds up and mixes them on two buses.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>

#include "engine/engine.hpp"
#include "engine/sdl/sound_player.hpp"
#include "platform/audio/desktop_audio.hpp"

namespace {
using platform::AudioBus;
using engine::sdl::SoundPlayer;

// Follows a sound event from its name to the samples. Text rules are parsed into a project, the
// first rule whose pattern matches an event names the action, sound and bus, and the desktop
// middleware passes that on to an output. A recording output stands in for the real one in the
// middleware tests, while the player is tested separately, mixing into buffers that the tests pull
// themselves.
TEST(MatchesPattern, StarsMatchAnyRun) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A star may match nothing, so Fall_ fits, but the pattern must cover the whole name, so Gems
  // does not fit Gem. In aXXbYYbc the second star has to run past a later b: the stars take XX and
  // YYb.
  const Case cases[] = {
      {"Gem", "Gem", true},          {"Gem", "Gems", false},          {"Fall_*", "Fall_tree", true},
      {"Fall_*", "Fall_", true},     {"Fall_*", "Fal", false},        {"Ambience_*_stop", "Ambience_ghost_stop", true},
      {"Ambience_*_stop", "Ambience_ghost", false},                   {"*", "", true},
      {"a*b*c", "aXXbYYbc", true},   {"a*b*c", "aXXbYYb", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MatchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(SoundRule, AStarInTheSoundTakesWhatThePatternsStarMatched) {
  struct Case {
    const char* pattern;
    const char* sound;
    const char* event;
    const char* expected;
  };
  // With one star in the pattern, the matched text is put where the sound has its star:
  // Ambience_ghost_stop yields ghost, hence ghost_loop. An empty match leaves voice_ as it is.
  const Case cases[] = {
      {"VO_*", "voice_*", "VO_12", "voice_12"},
      {"Fall_*", "fall", "Fall_tree", "fall"},
      {"Ambience_*_stop", "*_loop", "Ambience_ghost_stop", "ghost_loop"},
      {"VO_*", "voice_*", "VO_", "voice_"},
      {"a*b*", "s_*", "aXbY", "s_*"},  // which star would be meant is unclear: kept as written
  };
  for (const Case& c : cases) {
    const platform::SoundRule rule{c.pattern, platform::SoundRule::Action::Play, c.sound};
    EXPECT_EQ(rule.SoundFor(c.event), c.expected) << c.pattern << " " << c.event;
  }
}

TEST(SoundProject, KeepsGoodRulesReportsBadOnesAndTheFirstMatchWins) {
  std::vector<std::string> problems;
  // Both Ambience patterns match Ambience_ghost_stop, so the stop rule has to stand above the
  // wider loop rule. The last three lines fail for different reasons: missing fields, an unknown
  // action and an unknown bus.
  const auto project = platform::SoundProject::Parse(
      "# comment\n"
      "Ambience_*_stop stop ambience effects\n"
      "Ambience_* loop ambience effects\n"
      "Broken play\n"
      "Bad shout hit effects\n"
      "Odd play hit radio\n",
      problems);
  EXPECT_EQ(project.size(), 2u);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("line 4"), std::string::npos);
  ASSERT_TRUE(project.Find("Ambience_ghost_stop"));
  EXPECT_EQ(project.Find("Ambience_ghost_stop")->action, platform::SoundRule::Action::Stop);
  EXPECT_EQ(project.Find("Ambience_sea")->action, platform::SoundRule::Action::Loop);
  EXPECT_EQ(project.Find("Gem"), nullptr);
}

// Writes down what the middleware asks of its output.
class ListeningOutput final : public platform::AudioOutput {
 public:
  void Play(std::string_view sound, AudioBus bus, bool loop) override {
    // The name arrives as a view, so it is copied into a string that stays valid after the call.
    calls.push_back(std::string(loop ? "loop " : "play ") + std::string(sound) + (bus == AudioBus::Music ? " music" : " effects"));
  }
  void Stop(std::string_view sound) override { calls.push_back("stop " + std::string(sound)); }
  void SetBusMuted(AudioBus bus, bool muted) override {
    calls.push_back(std::string(muted ? "mute " : "resume ") + (bus == AudioBus::Music ? "music" : "effects"));
  }
  void StopAll() override { calls.push_back("stop all"); }
  std::vector<std::string> calls;
};

std::string ShippedProject() {
  // If the file cannot be opened the result is an empty text, which parses to no rules; the tests
  // then fail on the missing sounds.
  std::ifstream in(std::string(CHOPTAP_TEST_ASSETS) + "/Sounds/events.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(DesktopAudio, RecordsEveryEventAndPlaysWhatTheShippedProjectSays) {
  std::vector<std::string> problems;
  auto project = platform::SoundProject::Parse(ShippedProject(), problems);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ListeningOutput out;
  // Keeps a pointer to the output, which therefore has to be declared first and outlive it.
  platform::DesktopAudio audio(std::move(project), &out);
  engine::Engine engine;
  engine::GameObject* bank = engine.Create("SoundManager");
  for (const char* e : {"Resume_sfx_bus", "Mute_music_bus", "Play_music", "Axe_hit_robot", "Axe_hit_fail_tree", "Fall_ghost",
                        "Ambience_polar", "Ambience_ghost_stop", "chainsaw_start", "VO_7", "No_such_event"})
    audio.Post(e, bank);
  audio.StopAll();
  EXPECT_EQ(out.calls, (std::vector<std::string>{"resume effects", "mute music", "loop music music", "play hit effects",
                                                 "play thud effects", "play fall effects", "loop ambience effects",
                                                 "stop ghost", "loop chainsaw effects", "play voice_7 effects", "stop all"}));
  // Eleven events were posted but only ten reached the output. The one without a rule is recorded
  // all the same, with the name of the object it was posted on.
  ASSERT_EQ(audio.posted().size(), 11u);
  EXPECT_EQ(audio.posted().back(), (platform::PostedSound{"No_such_event", "SoundManager"}));
}

// Each family of events is heard as a sound of its own, and the stop of a level's extra ambience
// stops only that one, never the environment's.
TEST(DesktopAudio, EachFamilyOfTheShippedProjectHasASoundOfItsOwn) {
  std::vector<std::string> problems;
  const auto project = platform::SoundProject::Parse(ShippedProject(), problems);
  struct Family {
    const char* event;
    const char* sound;
  };
  const Family families[] = {
      {"UI_upgrades_click", "click"},
      {"Axe_hit_base", "hit"},
      {"Fall_tree", "fall"},
      {"Coins", "coin"},
      {"chainsaw_start", "chainsaw"},
      {"Animation_forge_main", "anvil"},
      {"Animation_reward_normal", "sparkle"},
      {"Ambience_sea", "ambience"},
      {"Play_music", "music"},
      {"VO_12", "voice_12"},
      {"Ambience_ghost", "ghost"},
      {"Ambience_cell_tower", "hum"},
  };
  std::set<std::string> sounds;
  for (const Family& f : families) {
    const platform::SoundRule* rule = project.Find(f.event);
    ASSERT_NE(rule, nullptr) << f.event;
    EXPECT_EQ(rule->SoundFor(f.event), f.sound) << f.event;
    sounds.insert(rule->SoundFor(f.event));
  }
  // The set drops duplicates, so equal sizes mean that no two families share a sound.
  EXPECT_EQ(sounds.size(), std::size(families));
  for (const char* stop : {"Ambience_ghost_stop", "Ambience_cell_tower_stop"})
    EXPECT_NE(project.Find(stop)->sound, project.Find("Ambience_main")->sound) << stop;
  EXPECT_EQ(project.Find("Animation_forge_stop")->action, platform::SoundRule::Action::Stop);
  EXPECT_EQ(project.Find("Animation_reward_special_loop_stop")->action, platform::SoundRule::Action::Stop);
  EXPECT_EQ(project.Find("Animation_reward_special_loop_stop")->sound, "sparkle");
}

TEST(DesktopAudio, WithoutAnOutputOnlyRecords) {
  platform::DesktopAudio audio({}, nullptr);
  // Without an object the event is recorded under an empty object name.
  audio.Post("Gem", nullptr);
  audio.StopAll();
  EXPECT_EQ(audio.posted(), (std::vector<platform::PostedSound>{{"Gem", ""}}));
  EXPECT_EQ(audio.stopAllCount(), 1);
}

// Returns the highest peak of the next stretch of sound. Mixing moves playback forward, so a call
// also serves to let time pass, and two calls in a row hear different parts.
float Loudness(SoundPlayer& p, int samples) {
  std::vector<float> buffer(static_cast<size_t>(samples));
  p.Mix(buffer.data(), samples);
  float peak = 0;
  for (float s : buffer) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(SoundPlayer, MakesUpEverySoundWithinRange) {
  for (const char* name : {"hit", "thud", "fall", "coin", "gem", "click", "whoosh", "chime", "fanfare", "fail", "voice",
                           "chainsaw", "anvil", "sparkle", "ghost", "hum", "ambience", "music", "voice_1", "voice_999999999",
                           "anything else"}) {
    const auto s = SoundPlayer::Synthesize(name);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return v >= -1 && v <= 1; })) << name;
    EXPECT_GT(*std::max_element(s.begin(), s.end()), 0.02f) << name << " is silent";
  }
  // The loop lasts exactly eight seconds; another length would shift the beat at each repeat.
  EXPECT_EQ(SoundPlayer::Synthesize("music").size(), size_t(8 * SoundPlayer::kSampleRate));  // loops on the beat
}

TEST(SoundPlayer, EveryVoiceLineIsAShortMumbleOfItsOwn) {
  std::set<std::vector<float>> lines;
  for (int id = 1; id <= 18; ++id) {
    const auto s = SoundPlayer::Synthesize("voice_" + std::to_string(id));
    EXPECT_LT(s.size(), size_t(SoundPlayer::kSampleRate)) << id << " lasts a second or more";
    // Whole sample buffers are compared, so two ids that produced the same line would leave fewer
    // than 18 entries.
    lines.insert(s);
  }
  EXPECT_EQ(lines.size(), 18u);
  EXPECT_EQ(SoundPlayer::Synthesize("voice_x"), SoundPlayer::Synthesize("anything else")) << "not a number: a blip";
}

TEST(SoundPlayer, MutedBusesPlaySilentlyAndLoopsReplaceEachOther) {
  auto player = SoundPlayer::Offline();
  player->Play("music", SoundPlayer::Bus::Music, true);
  player->Play("music", SoundPlayer::Bus::Music, true);
  EXPECT_EQ(player->playing(), 1u);
  // Muting silences the bus but does not stop its sounds. The loop keeps its place and is heard
  // again once the bus is resumed.
  player->SetBusMuted(SoundPlayer::Bus::Music, true);
  EXPECT_EQ(Loudness(*player, 4410), 0);
  player->Play("coin", SoundPlayer::Bus::Effects, false);
  EXPECT_GT(Loudness(*player, 4410), 0.05f);
  // The coin is over after a second; the muted music goes on.
  Loudness(*player, SoundPlayer::kSampleRate);
  EXPECT_EQ(player->playing(), 1u);
  player->SetBusMuted(SoundPlayer::Bus::Music, false);
  EXPECT_GT(Loudness(*player, 22050), 0.05f);
  player->StopAll();
  EXPECT_EQ(player->playing(), 0u);
  EXPECT_EQ(Loudness(*player, 100), 0);
}

// A machine without sound: the player is there at once, says why it stays silent, takes sounds
// meanwhile without harm, then neither keeps nor makes up any, and goes away cleanly.
TEST(SoundPlayer, OpensInTheBackgroundAndStaysSilentWithoutADevice) {
  // The variable belongs to the whole process, so it is removed again at the end and does not
  // reach tests that run later.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::promise<std::string> failure;
  auto told = failure.get_future();
  // The callback uses the promise by reference, so the promise is declared before the player and
  // outlives it. It may be called only once, since setting the value twice would throw.
  auto player = SoundPlayer::OpenInBackground([&](const std::string& why) { failure.set_value(why); });
  player->Play("music", SoundPlayer::Bus::Music, true);
  player->Play("coin", SoundPlayer::Bus::Effects, false);
  // Waiting with a limit turns a missing callback into a failure, where get() alone would block
  // forever.
  ASSERT_EQ(told.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_FALSE(told.get().empty());
  player->Play("hit", SoundPlayer::Bus::Effects, false);
  // Covers the two sounds requested before the failure was known as well as the one after it.
  EXPECT_EQ(player->playing(), 0u);
  player.reset();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
