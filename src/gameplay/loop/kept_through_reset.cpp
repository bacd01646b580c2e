/*
 * Carries the lasting part of a save record across a reset in two steps: TakeFrom moves it out of
 * the old record, and PutInto, callable only on an rvalue, moves it on into the new one. A member
 * added to the struct survives only if it is handled in both.
 */
#include "gameplay/loop/kept_through_reset.hpp"

#include <utility>

namespace game {

KeptThroughReset KeptThroughReset::TakeFrom(SaveData& save) {
  KeptThroughReset kept;
  kept.allowGrolmSpeech = save.allowGrolmSpeech;
  kept.softResetTradingValue = save.softResetTradingValue;
  kept.hardAmount = save.hardAmount;
  // The strings and lists are moved, not copied, so the old record must not be read or saved after
  // this call.
  kept.currentLanguage = std::move(save.currentLanguage);
  kept.userId = std::move(save.userId);
  kept.acquiredCustomizeItems = std::move(save.acquiredCustomizeItems);
  kept.allowMusic = save.allowMusic;
  kept.allowSound = save.allowSound;
  kept.achievements = std::move(save.achievements);
  kept.tutorialStep = std::move(save.tutorialStep);
  kept.persistentData = std::move(save.persistentData);
  kept.timeTotal = save.timeTotal;
  kept.appStarts = save.appStarts;
  return kept;
}

void KeptThroughReset::PutInto(SaveData& fresh, engine::DateTime now) && {
  fresh.userId = std::move(userId);
  fresh.userInited = true;
  fresh.allowMusic = allowMusic;
  fresh.allowSound = allowSound;
  fresh.hardAmount = hardAmount;
  fresh.achievements = std::move(achievements);
  fresh.tutorialStep = std::move(tutorialStep);
  fresh.currentLanguage = std::move(currentLanguage);
  fresh.persistentData = std::move(persistentData);
  fresh.timeTotal = timeTotal;
  fresh.allowGrolmSpeech = allowGrolmSpeech;
  fresh.acquiredCustomizeItems = std::move(acquiredCustomizeItems);
  fresh.appStarts = appStarts;
  fresh.lastSave = now;
}

}  // namespace game
