#pragma once
// The desktop stand-in of the audio middleware: records every posted event and, when it has an
// output, does what the sound project says with it.
#include "platform/audio/audio_middleware.hpp"
#include "platform/audio/sound_project.hpp"

namespace platform {

class DesktopAudio final : public AudioMiddleware {
 public:
  DesktopAudio(SoundProject project, AudioOutput* output);

  void Post(std::string_view event, const engine::GameObject* on) override;
  void StopAll() override;

  const std::vector<PostedSound>& posted() const { return posted_; }
  int stopAllCount() const { return stopAllCount_; }

 private:
  static constexpr size_t kMaxRecorded = 10'000;  // the oldest records go past this
  SoundProject project_;
  AudioOutput* output_;
  std::vector<PostedSound> posted_;
  int stopAllCount_ = 0;
};

// The test double: records what the game posts, plays nothing.
class RecordingAudio final : public AudioMiddleware {
 public:
  void Post(std::string_view event, const engine::GameObject* on) override;
  void StopAll() override { ++stopAllCount; }

  std::vector<PostedSound> posted;
  int stopAllCount = 0;
};

}  // namespace platform
