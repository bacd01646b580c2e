/*
 * Builds sounds from arithmetic by name, keeps the samples of those it has played, and mixes the
 * playing ones for SDL. Play fetches or makes the samples and appends a voice to a list; SDL's
 * audio thread pulls blocks through Mix, which sums the voices and drops finished one-shots. That
 * list and the mute flags are shared between threads under mutex_. Samples and its cache are used
 * outside that lock, so calls to Play must not overlap each other.
 */
#include "engine/sdl/sound_player.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace engine::sdl {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kRate = float(SoundPlayer::kSampleRate);

// A tiny deterministic noise source, so every run sounds (and tests) the same.
struct Noise {
  uint32_t state = 0x12345678u;
  // Xorshift: a nonzero state never becomes zero, while zero would stay zero for good. The result
  // lies in -1 to 1.
  float Next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return float(state) / float(UINT32_MAX) * 2 - 1;
  }
};

size_t SampleCount(float seconds) { return size_t(seconds * kRate); }

// A tone whose pitch slides from `from` to `to` Hz, with a quick attack and an exponential fade.
void AddTone(std::vector<float>& out, float start, float seconds, float from, float to, float gain, float decay,
             bool square = false) {
  // The buffer only ever grows and samples are added to it, so tones and noises may overlap and be
  // laid down in any order.
  const size_t first = SampleCount(start), count = SampleCount(seconds);
  if (out.size() < first + count) out.resize(first + count);
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / kRate;
    const float f = from + (to - from) * (t / seconds);
    // Phase is summed step by step because sin(kTau * f * t) with a moving f would slide twice as
    // far: from 180 to 70 Hz it would pass through zero and end at -40.
    phase += kTau * f / kRate;
    const float wave = square ? (std::sin(phase) > 0 ? 0.6f : -0.6f) : std::sin(phase);
    // The attack reaches full level after 1/400 s, which avoids a click at the start. A decay of 5
    // leaves about 8% after half a second.
    const float envelope = std::min(1.f, t * 400) * std::exp(-t * decay);
    out[first + i] += wave * envelope * gain;
  }
}

// Noise through a one-pole low-pass (`smooth` near 1 is darker), shaped by a rise and a fade.
void AddNoise(std::vector<float>& out, float start, float seconds, float gain, float smooth, float rise, float decay) {
  const size_t first = SampleCount(start), count = SampleCount(seconds);
  if (out.size() < first + count) out.resize(first + count);
  // Each call starts the same noise sequence afresh, so bursts differ only by their filter and
  // envelope.
  Noise noise;
  float y = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / kRate;
    // The two weights add up to 1, so y stays within the noise's own range whatever `smooth` is
    // between 0 and 1.
    y = smooth * y + (1 - smooth) * noise.Next();
    // The floor under `rise` keeps a zero from dividing; a decay of 0 holds the level to the end.
    const float envelope = std::min(1.f, t / std::max(rise, 1e-4f)) * std::exp(-t * decay);
    out[first + i] += y * envelope * gain;
  }
}

// Twelve semitones double the frequency: 3 gives about 523 Hz, -21 about 131 Hz.
float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, float(semitonesFromA4) / 12.f); }

std::vector<float> Music() {
  // Eight bars of a cheerful loop: a plucked melody over a bass, 120 beats a minute.
  static constexpr int melody[] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, 5};
  static constexpr int bass[] = {-21, -21, -16, -16, -18, -18, -14, -14};
  const float beat = 0.5f;
  std::vector<float> out(SampleCount(beat * 16));
  for (int i = 0; i < 16; ++i) AddTone(out, float(i) * beat, beat, Note(melody[i]), Note(melody[i]), 0.16f, 5);
  for (int i = 0; i < 8; ++i) AddTone(out, float(i) * 2 * beat, 2 * beat, Note(bass[i]), Note(bass[i]), 0.14f, 1.5f);
  out.resize(SampleCount(beat * 16));  // an exact loop length
  return out;
}

// The number of a "voice_<number>" sound, if the name is one.
std::optional<uint32_t> VoiceNumber(std::string_view sound) {
  constexpr std::string_view kPrefix = "voice_";
  if (!sound.starts_with(kPrefix)) return std::nullopt;
  const std::string_view digits = sound.substr(kPrefix.size());
  // Nine digits at most reach 999999999, which fits 32 bits, so the sum below cannot overflow. A
  // name refused here gets the default beep.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  uint32_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + uint32_t(c - '0');
  }
  return n;
}

// A mumbled line: two to five syllables whose pitch, length and fall come from the number, so each
// line has a tune of its own; a breath of noise starts each syllable.
std::vector<float> Mumble(uint32_t number) {
  // The product wraps modulo 2^32 by design, spreading neighbouring numbers over distant seeds.
  Noise shape{(number * 2654435761u) | 1u};  // never the generator's stuck state 0
  const int syllables = 2 + int(number % 4);
  std::vector<float> out;
  float at = 0;
  for (int i = 0; i < syllables; ++i) {
    // Next() + 1 runs from 0 to 2, giving lengths of 0.08 to 0.18 s and pitches of 170 to 260 Hz.
    // The order of these draws is part of each line's tune: swapping them changes every line.
    const float length = 0.08f + 0.05f * (shape.Next() + 1);
    const float pitch = 170 + 45 * (shape.Next() + 1);
    const float fall = i == syllables - 1 ? 0.7f : 0.9f + 0.1f * shape.Next();  // the last one drops
    AddNoise(out, at, 0.02f, 0.12f, 0.6f, 0.002f, 60);
    AddTone(out, at, length, pitch, pitch * fall, 0.22f, 9, true);
    AddTone(out, at, length, 2 * pitch, 2 * pitch * fall, 0.06f, 12);
    at += length + 0.02f;
  }
  return out;
}

}  // namespace

// The same name always yields the same samples, and an unknown one a short beep rather than
// silence. Sounds meant to loop need a length that holds whole cycles, or the seam clicks.
std::vector<float> SoundPlayer::Synthesize(std::string_view sound) {
  std::vector<float> out;
  if (sound == "hit") {
    AddNoise(out, 0, 0.12f, 0.7f, 0.5f, 0.001f, 35);
    AddTone(out, 0, 0.15f, 180, 70, 0.6f, 25);
  } else if (sound == "thud") {
    AddTone(out, 0, 0.18f, 120, 60, 0.6f, 22);
  } else if (sound == "fall") {
    // The whistle lasts 0.5 s and the impact starts at 0.35 s, so they overlap and the whole takes
    // 0.7 s.
    AddTone(out, 0, 0.5f, 420, 90, 0.3f, 5);
    AddNoise(out, 0.35f, 0.35f, 0.5f, 0.85f, 0.01f, 9);
  } else if (sound == "coin") {
    AddTone(out, 0, 0.08f, 988, 988, 0.3f, 10);
    AddTone(out, 0.07f, 0.25f, 1319, 1319, 0.3f, 12);
  } else if (sound == "gem") {
    for (int i = 0; i < 3; ++i) AddTone(out, 0.06f * float(i), 0.3f, Note(15 + 4 * i), Note(15 + 4 * i), 0.22f, 10);
  } else if (sound == "click") {
    AddTone(out, 0, 0.04f, 1400, 900, 0.3f, 80, true);
  } else if (sound == "whoosh") {
    AddNoise(out, 0, 0.22f, 1.2f, 0.92f, 0.09f, 14);
  } else if (sound == "chime") {
    AddTone(out, 0, 0.5f, Note(19), Note(19), 0.2f, 6);
    AddTone(out, 0.1f, 0.5f, Note(26), Note(26), 0.15f, 6);
  } else if (sound == "fanfare") {
    static constexpr int rising[] = {3, 7, 10, 15};  // a major chord, broken upwards
    for (int i = 0; i < 4; ++i) AddTone(out, 0.11f * float(i), 0.35f, Note(rising[i]), Note(rising[i]), 0.2f, 5, true);
  } else if (sound == "fail") {
    AddTone(out, 0, 0.25f, Note(-2), Note(-2), 0.25f, 6, true);
    AddTone(out, 0.22f, 0.4f, Note(-6), Note(-9), 0.25f, 5, true);
  } else if (sound == "voice") {
    for (int i = 0; i < 5; ++i) AddTone(out, 0.09f * float(i), 0.09f, 220.f + 40.f * float(i % 3), 200, 0.2f, 12, true);
  } else if (sound == "chainsaw") {
    out.resize(SampleCount(0.5f));
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = float(i) / kRate;
      // 110 Hz over half a second is 55 whole cycles, so the saw meets its own start when looped.
      const float saw = std::fmod(t * 110, 1.f) * 2 - 1;
      out[i] = saw * 0.18f * (0.8f + 0.2f * std::sin(kTau * 8 * t));  // 8 Hz is a whole number of cycles
    }
  } else if (sound == "anvil") {
    for (int i = 0; i < 3; ++i) {  // three hammer strikes on metal
      AddTone(out, 0.3f * float(i), 0.3f, 1760, 1740, 0.22f, 18);
      AddTone(out, 0.3f * float(i), 0.3f, 2489, 2470, 0.12f, 22);
      AddNoise(out, 0.3f * float(i), 0.05f, 0.4f, 0.3f, 0.001f, 60);
    }
  } else if (sound == "sparkle") {
    static constexpr int twinkle[] = {15, 22, 19, 27, 24, 31, 27, 22};  // a soft arpeggio that loops
    for (int i = 0; i < 8; ++i) AddTone(out, 0.25f * float(i), 0.25f, Note(twinkle[i]), Note(twinkle[i]), 0.12f, 9);
    out.resize(SampleCount(2));
  } else if (sound == "ghost") {
    out.resize(SampleCount(2));
    for (size_t i = 0; i < out.size(); ++i) {  // a low moan, its pitch wavering twice a loop
      const float t = float(i) / kRate;
      // The pitch is the slope of the phase: 220 Hz plus 6 pi sin(kTau * t), so it swings about 19
      // Hz either way. Carrier, wobble and loudness all complete whole cycles in 2 s.
      out[i] = std::sin(kTau * (220 * t - 3 * std::cos(kTau * t))) * 0.12f * (0.6f + 0.4f * std::sin(kTau * t));
    }
  } else if (sound == "hum") {
    out.resize(SampleCount(1));
    for (size_t i = 0; i < out.size(); ++i) {  // a mains hum with its buzzing overtone
      const float t = float(i) / kRate;
      out[i] = 0.12f * std::sin(kTau * 100 * t) + 0.05f * std::sin(kTau * 300 * t);
    }
  } else if (sound == "ambience") {
    AddNoise(out, 0, 2, 0.4f, 0.97f, 0.001f, 0);
  } else if (sound == "music") {
    out = Music();
  } else if (const std::optional<uint32_t> line = VoiceNumber(sound)) {
    out = Mumble(*line);
  } else {
    AddTone(out, 0, 0.1f, 660, 660, 0.15f, 30);
  }
  // Overlapping parts can add up past full scale: the two in "hit" have gains of 0.7 and 0.6.
  for (float& s : out) s = std::clamp(s, -1.f, 1.f);
  return out;
}

// Success keeps one reference to SDL's audio subsystem, which the destructor gives back; a failed
// device open gives it back here.
bool SoundPlayer::OpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.userdata = this;
  want.callback = [](void* self, Uint8* stream, int bytes) {
    static_cast<SoundPlayer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
  };
  // Allowing no changes (the last 0) makes SDL convert to the hardware's format itself, so the
  // callback can count on mono floats at kSampleRate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    // Effects asked for before the device was there are past; the looping ones go on.
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const Voice& v) { return !v.loop; });
  }
  device_ = device;
  // SDL opens devices paused, so mixing starts only here, after the stale effects are gone.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

std::unique_ptr<SoundPlayer> SoundPlayer::Open(std::string& error) {
  std::unique_ptr<SoundPlayer> player(new SoundPlayer);
  if (!player->OpenDevice(error)) return nullptr;
  return player;
}

std::unique_ptr<SoundPlayer> SoundPlayer::OpenInBackground(std::function<void(const std::string&)> onFailure) {
  std::unique_ptr<SoundPlayer> player(new SoundPlayer);
  // The thread's bare pointer stays valid because the destructor joins it first. `onFailure` runs
  // on this thread, so it must not destroy the player, which would then join itself.
  player->opener_ = std::thread([self = player.get(), onFailure = std::move(onFailure)] {
    std::string error;
    if (!self->OpenDevice(error)) {
      {
        // The flag and the clearing share one lock, so a Play waiting for it sees the flag and
        // adds nothing. The lock ends before the callback, which may therefore call the player.
        std::lock_guard lock(self->mutex_);
        self->noDevice_ = true;
        self->voices_.clear();
      }
      if (onFailure) onFailure(error);
    }
    SDL_TLSCleanup();  // the error text SDL keeps for this thread, which it did not start
  });
  return player;
}

std::unique_ptr<SoundPlayer> SoundPlayer::Offline() { return std::unique_ptr<SoundPlayer>(new SoundPlayer); }

SoundPlayer::~SoundPlayer() {
  // Joining comes first since the opener may still be setting device_. Closing the device then
  // ends the callbacks before the members they use are destroyed.
  if (opener_.joinable()) opener_.join();
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// Voices share the cached buffer, so repeating a sound copies no samples.
std::shared_ptr<const std::vector<float>> SoundPlayer::Samples(std::string_view sound) {
  if (auto it = cache_.find(sound); it != cache_.end()) return it->second;
  auto samples = std::make_shared<const std::vector<float>>(Synthesize(sound));
  cache_.emplace(std::string(sound), samples);
  return samples;
}

void SoundPlayer::Play(std::string_view sound, Bus bus, bool loop) {
  if (sound.empty() || sound.size() > 64 || noDevice_) return;
  Voice v{std::string(sound), Samples(sound), 0, bus, loop};  // made outside the lock: synthesis takes a while
  std::lock_guard lock(mutex_);
  if (noDevice_) return;  // found missing meanwhile
  // Starting a loop again replaces it from the beginning, while one-shots of the same name pile
  // up. Doing this before the limit check keeps a restart from pushing out another voice.
  if (loop) std::erase_if(voices_, [&](const Voice& o) { return o.loop && o.name == sound; });
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
  voices_.push_back(std::move(v));
}

void SoundPlayer::Stop(std::string_view sound) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& o) { return o.name == sound; });
}

void SoundPlayer::SetBusMuted(Bus bus, bool muted) {
  std::lock_guard lock(mutex_);
  muted_[int(bus)] = muted;
}

void SoundPlayer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

size_t SoundPlayer::playing() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void SoundPlayer::Mix(float* out, int samples) {
  std::lock_guard lock(mutex_);
  // SDL does not clear the buffer it hands over, and voices are added to it.
  std::fill(out, out + samples, 0.f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.samples;
    // A muted voice still advances, so its effects end on time and a loop comes back further
    // along.
    const float gain = muted_[int(v.bus)] ? 0.f : 1.f;
    for (int i = 0; i < samples && !s.empty(); ++i) {
      // The wrap is checked before reading, so a loop may rest at the very end between blocks. The
      // test for an empty buffer above keeps the wrapped read in bounds.
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      out[i] += s[v.position++] * gain;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
  for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine::sdl
