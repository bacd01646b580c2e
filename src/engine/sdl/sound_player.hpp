#pragma once
// Plays short sounds made up on the spot, by name: "hit", "fall", "coin", "gem", "click",
// "whoosh", "chime", "fanfare", "fail", "thud", "voice", "chainsaw", "anvil", "sparkle", "ghost",
// "hum", "ambience", "music", and "voice_<number>": a short mumbled line, one of its own for each
// number (any other name gets a soft blip). Sounds go to one of two buses,
// music or effects, each of which can be muted; a muted bus keeps playing silently, as a mixer's
// muted channel does.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::sdl {

class SoundPlayer {
 public:
  enum class Bus { Music = 0, Effects = 1 };
  static constexpr int kSampleRate = 44100;

  // The default sound device; null with `error` set when there is none.
  static std::unique_ptr<SoundPlayer> Open(std::string& error);
  // A player at once, whose device opens on a thread of its own: finding none can take a while.
  // Until it is open nothing is heard, but looping sounds are kept and start with the device; when
  // there is none, it stays silent, makes up no more sounds, and `onFailure` is told why (on that
  // thread).
  static std::unique_ptr<SoundPlayer> OpenInBackground(std::function<void(const std::string&)> onFailure = {});
  // A player without a device: nothing is heard, and Mix runs only when its owner calls it.
  static std::unique_ptr<SoundPlayer> Offline();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Starts a sound; a looping sound replaces one of the same name that is still playing.
  void Play(std::string_view sound, Bus bus, bool loop);
  void Stop(std::string_view sound);
  void SetBusMuted(Bus bus, bool muted);
  void StopAll();

  // The samples of a sound, mono, in [-1, 1], at kSampleRate.
  static std::vector<float> Synthesize(std::string_view sound);
  // Mixes the playing voices into `out` (mono); what the sound device asks for.
  void Mix(float* out, int samples);
  size_t playing() const;

 private:
  SoundPlayer() = default;
  struct Voice {
    std::string name;
    std::shared_ptr<const std::vector<float>> samples;
    size_t position = 0;
    Bus bus = Bus::Effects;
    bool loop = false;
  };
  std::shared_ptr<const std::vector<float>> Samples(std::string_view sound);
  // Opens the device with this player mixing; false with `error` set.
  bool OpenDevice(std::string& error);

  static constexpr size_t kMaxVoices = 32;
  unsigned device_ = 0;
  std::thread opener_;
  std::atomic<bool> noDevice_{false};  // the background open found none: nothing will be heard
  mutable std::mutex mutex_;  // the voices and mutes, shared with the device's mixing thread
  std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> cache_;
  std::vector<Voice> voices_;
  bool muted_[2] = {false, false};
};

}  // namespace engine::sdl
