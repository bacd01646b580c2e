#pragma once
// The game scene's bank of sound events. Every sound of the game is one event held here; a part
// plays one by posting it on its own scene object (SoundManager::Post(&SoundManager::Coins, obj)).
// The bank itself switches the effects and music buses from the save's flags, starts the music
// once, plays the ambience of the environment shown and the hero's voice lines. What each event
// sounds like is the audio middleware's business, not the game's.
#include <string_view>

#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

// A sound event of the middleware, known by its name.
struct SoundEvent {
  std::string_view name;
};

// Each field's event is named after the field.
#define CHOPTAP_SOUND_EVENT(field) SoundEvent field{#field}

class SoundManager : public engine::Component {
 public:
  static inline engine::Ref<SoundManager> Instance;
  using Field = SoundEvent SoundManager::*;

  // Posts the bank's event `field` on `on` through the middleware; nothing without a bank or a
  // middleware, or for a null field.
  static void Post(Field field, const engine::GameObject& on);

  // Sets both buses from the save's sound and music flags, then starts the music if it is not yet.
  void CheckSounds();
  // Posts Play_music the first time only: music is muted and resumed through the buses.
  void PlayMusic();
  // The ambience of the environment the game manager shows.
  void PlayAmbienceMain();
  void PlayMapMusic();
  // The hero's voice line "VO_<id>"; ids below 1 have none.
  void PlaySpeech(int id);
  void MuteAll();

  CHOPTAP_SOUND_EVENT(Mute_sfx_bus);
  CHOPTAP_SOUND_EVENT(Mute_music_bus);
  CHOPTAP_SOUND_EVENT(Resume_sfx_bus);
  CHOPTAP_SOUND_EVENT(Resume_music_bus);
  CHOPTAP_SOUND_EVENT(Play_music);
  CHOPTAP_SOUND_EVENT(UI_pop_up);
  CHOPTAP_SOUND_EVENT(UI_upgrades_open);
  CHOPTAP_SOUND_EVENT(UI_upgrades_close);
  CHOPTAP_SOUND_EVENT(UI_upgrades_switch);
  CHOPTAP_SOUND_EVENT(UI_upgrades_click);
  CHOPTAP_SOUND_EVENT(Gem);
  CHOPTAP_SOUND_EVENT(Coins);
  CHOPTAP_SOUND_EVENT(Coins_collect);
  CHOPTAP_SOUND_EVENT(Map_select);
  CHOPTAP_SOUND_EVENT(Map_unselect);
  CHOPTAP_SOUND_EVENT(Ad_appear);
  CHOPTAP_SOUND_EVENT(Ad_disappear);
  CHOPTAP_SOUND_EVENT(Ambience_main);
  CHOPTAP_SOUND_EVENT(Ambience_map_layer);
  CHOPTAP_SOUND_EVENT(Ambience_desert);
  CHOPTAP_SOUND_EVENT(Ambience_ghost);
  CHOPTAP_SOUND_EVENT(Ambience_ghost_stop);
  CHOPTAP_SOUND_EVENT(Ambience_polar);
  CHOPTAP_SOUND_EVENT(Ambience_sea);
  CHOPTAP_SOUND_EVENT(Ambience_cell_tower);
  CHOPTAP_SOUND_EVENT(Ambience_cell_tower_stop);
  CHOPTAP_SOUND_EVENT(Animation_forge_start);
  CHOPTAP_SOUND_EVENT(Animation_forge_main);
  CHOPTAP_SOUND_EVENT(Animation_forge_success);
  CHOPTAP_SOUND_EVENT(Animation_forge_fail);
  CHOPTAP_SOUND_EVENT(Animation_forge_stop);
  CHOPTAP_SOUND_EVENT(Animation_reward_normal);
  CHOPTAP_SOUND_EVENT(Animation_reward_normal_loop_stop);
  CHOPTAP_SOUND_EVENT(Animation_reward_special);
  CHOPTAP_SOUND_EVENT(Animation_reward_special_loop_stop);
  CHOPTAP_SOUND_EVENT(Axe_whoosh);
  CHOPTAP_SOUND_EVENT(Axe_hit_base);
  CHOPTAP_SOUND_EVENT(Axe_hit_small);
  CHOPTAP_SOUND_EVENT(Axe_hit_large);
  CHOPTAP_SOUND_EVENT(Axe_hit_tight);  // held, though no kind of enemy posts it
  CHOPTAP_SOUND_EVENT(Axe_hit_mushroom);
  CHOPTAP_SOUND_EVENT(Axe_hit_flower);
  CHOPTAP_SOUND_EVENT(Axe_hit_fail_tree);
  CHOPTAP_SOUND_EVENT(Axe_hit_arcade);
  CHOPTAP_SOUND_EVENT(Axe_hit_gummy_bear);
  CHOPTAP_SOUND_EVENT(Axe_hit_ice_cream);
  CHOPTAP_SOUND_EVENT(Axe_hit_pinguin);
  CHOPTAP_SOUND_EVENT(Axe_hit_apple);
  CHOPTAP_SOUND_EVENT(Axe_hit_disco);
  CHOPTAP_SOUND_EVENT(Axe_hit_ghost);
  CHOPTAP_SOUND_EVENT(Axe_hit_robot);
  CHOPTAP_SOUND_EVENT(Axe_hit_foot);
  CHOPTAP_SOUND_EVENT(chainsaw_start);
  CHOPTAP_SOUND_EVENT(chainsaw_stop);
  CHOPTAP_SOUND_EVENT(Fall_tree);
  CHOPTAP_SOUND_EVENT(Fall_mushroom);
  CHOPTAP_SOUND_EVENT(Fall_flower);
  CHOPTAP_SOUND_EVENT(Fall_tree_big);
  CHOPTAP_SOUND_EVENT(Fall_pinguin);
  CHOPTAP_SOUND_EVENT(Fall_gummy_bear);
  CHOPTAP_SOUND_EVENT(Fall_ice_cream);
  CHOPTAP_SOUND_EVENT(Fall_arcade);
  CHOPTAP_SOUND_EVENT(Fall_apple);
  CHOPTAP_SOUND_EVENT(Fall_disco);
  CHOPTAP_SOUND_EVENT(Fall_foot);
  CHOPTAP_SOUND_EVENT(Fall_ghost);
  CHOPTAP_SOUND_EVENT(Fall_robot);
  CHOPTAP_SOUND_EVENT(Fall_cell_tower);
  CHOPTAP_SOUND_EVENT(Axe_whoosh_combo);  // held, never posted
  CHOPTAP_SOUND_EVENT(Axe_whoosh_combo_stop);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;

 private:
  void PostHere(const SoundEvent& event);

  EventListeners listeners_{*this};
  bool _musicPlaying = false;
};

#undef CHOPTAP_SOUND_EVENT

}  // namespace game
