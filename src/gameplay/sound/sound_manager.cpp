/*
 * Turns sound requests into named posts to the audio middleware, and drops them silently while
 * none is in its slot. Other parts go through the static Post, which finds the event in the
 * singleton bank, while music, ambience and speech are posted on the bank's own object. Loaded
 * data and changed settings both lead to CheckSounds, which sets the buses before it asks for the
 * music.
 */
#include "gameplay/sound/sound_manager.hpp"

#include <string>

#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "platform/audio/audio_middleware.hpp"
#include "platform/service_slot.hpp"

namespace game {
namespace {

void PostByName(std::string_view name, const engine::GameObject& on) {
  if (platform::AudioMiddleware* audio = platform::ServiceSlot<platform::AudioMiddleware>::get()) audio->Post(name, &on);
}

}  // namespace

void SoundManager::OnCreated() { SetupSingleton(this, Instance, false); }

void SoundManager::OnEnabled() {
  listeners_.Listen<&SoundManager::CheckSounds>(EventManagerEnum::DATA_LOADED, this);
  listeners_.Listen<&SoundManager::CheckSounds>(EventManagerEnum::SETTINGS_CHANGED, this);
}

void SoundManager::OnStarted() { PlayMusic(); }

void SoundManager::Post(Field field, const engine::GameObject& on) {
  const SoundManager* bank = Instance.get();
  if (bank && field) PostByName((bank->*field).name, on);
}

void SoundManager::PostHere(const SoundEvent& event) { PostByName(event.name, gameObject()); }

void SoundManager::CheckSounds() {
  // Without a save the flags keep their defaults: both on.
  const SaveData* save = DataManager::SaveInUse();
  const bool sound = !save || save->allowSound;
  const bool music = !save || save->allowMusic;
  PostHere(sound ? Resume_sfx_bus : Mute_sfx_bus);
  PostHere(music ? Resume_music_bus : Mute_music_bus);
  PlayMusic();
}

void SoundManager::PlayMusic() {
  // OnStarted and every settings change come through here, so without the flag the music would be
  // posted again each time.
  if (_musicPlaying) return;
  _musicPlaying = true;
  PostHere(Play_music);
}

void SoundManager::PlayAmbienceMain() {
  const GameManager* loop = GameManager::Instance.get();
  // Without a game manager forest is assumed; it has no case of its own and so gets Ambience_main.
  switch (loop ? loop->currentEnvironment : EnvironmentType::forest) {
    case EnvironmentType::snow: PostHere(Ambience_polar); break;
    case EnvironmentType::desert: PostHere(Ambience_desert); break;
    case EnvironmentType::tropic: PostHere(Ambience_sea); break;
    default: PostHere(Ambience_main); break;
  }
}

void SoundManager::PlayMapMusic() { PostHere(Ambience_map_layer); }

void SoundManager::PlaySpeech(int id) {
  // The joined text, "VO_7" for id 7, lives until the full expression ends, so the view passed on
  // is valid during the call.
  if (id >= 1) PostByName("VO_" + std::to_string(id), gameObject());
}

void SoundManager::MuteAll() {
  PostHere(Mute_sfx_bus);
  PostHere(Mute_music_bus);
}

}  // namespace game
