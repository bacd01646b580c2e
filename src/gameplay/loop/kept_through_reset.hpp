#pragma once
// What a soft or a hard reset carries from the player's record into the fresh one: who the player
// is, the gems, the language, the music, sound and voice switches, the achievements, the tutorial's
// progress, the owned items, the lifetime counters, the play time and the trading bonus of earlier
// soft resets. Everything else starts over.
//
// Two more go along so that the next start treats the new record as the same player's: the start
// count (at 0 the repair would take it for a first start and turn music and sound back on) and a
// last-save time of now (else, with saving off, the reloaded scene would pay an idle reward for all
// the time since the epoch).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/save/save_data.hpp"
#include "engine/time.hpp"

namespace game {

struct KeptThroughReset {
  std::optional<std::string> userId;
  double hardAmount = 0;
  std::optional<std::string> currentLanguage;
  bool allowMusic = true;
  bool allowSound = true;
  bool allowGrolmSpeech = true;
  double softResetTradingValue = 0;
  std::vector<CustomizeItemSaveData> acquiredCustomizeItems;
  std::optional<std::vector<std::string>> achievements;
  std::vector<int32_t> tutorialStep;
  std::optional<PersistentData> persistentData;
  float timeTotal = 0;
  int32_t appStarts = 0;

  // Moves the kept members out of `save`, which is about to be replaced.
  static KeptThroughReset TakeFrom(SaveData& save);
  // Puts them into the fresh, repaired record and marks it as set up (no first-start coins) and
  // saved at `now`. The trading bonus is the caller's: a soft reset raises it, a hard one drops it.
  void PutInto(SaveData& fresh, engine::DateTime now) &&;
};

}  // namespace game
