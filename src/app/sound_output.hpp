/*
 * Forwards each call to the one player it owns, translating the bus where the call names one; it
 * keeps no other state.
 */
#pragma once
// Lets the audio middleware's sound project play through the window backend's sound player.
#include <memory>

#include "engine/sdl/sound_player.hpp"
#include "platform/audio/audio_middleware.hpp"

namespace app {

class SoundOutput final : public platform::AudioOutput {
 public:
  // Takes over the player, which must not be null: the calls below use it unchecked.
  explicit SoundOutput(std::unique_ptr<engine::sdl::SoundPlayer> player) : player_(std::move(player)) {}

  void Play(std::string_view sound, platform::AudioBus bus, bool loop) override { player_->Play(sound, Bus(bus), loop); }
  void Stop(std::string_view sound) override { player_->Stop(sound); }
  void SetBusMuted(platform::AudioBus bus, bool muted) override { player_->SetBusMuted(Bus(bus), muted); }
  void StopAll() override { player_->StopAll(); }

 private:
  // Any bus other than Music lands on Effects, and so is muted together with it.
  static engine::sdl::SoundPlayer::Bus Bus(platform::AudioBus bus) {
    return bus == platform::AudioBus::Music ? engine::sdl::SoundPlayer::Bus::Music : engine::sdl::SoundPlayer::Bus::Effects;
  }
  std::unique_ptr<engine::sdl::SoundPlayer> player_;
};

}  // namespace app
