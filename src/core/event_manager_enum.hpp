#pragma once
// The ids of the events of the hub. The numbers are fixed: ids that are never fired or never heard
// keep their place so that every other id keeps its number.
#include <cstdint>

enum class EventManagerEnum : int32_t {
  DATA_LOADED = 0,
  TUTORIAL_MODE = 1,
  SETTINGS_CHANGED = 2,
  LANGUAGE_CHANGED = 3,
  WALLET_UPDATE = 4,
  WALLET_UPDATE_HARD = 5,
  WALLET_UPDATE_SOFT = 6,
  HUD_CURRENCY_UPDATE = 7,
  MAIN_HUD_UPDATE = 8,
  POPUP_CLOSE = 9,
  UPGRADE = 10,
  UPGRADE_OPEN = 11,
  UPGRADE_CLOSE = 12,
  TUTORIAL_STEP_FINISHED = 13,
  AD_None = 14,
  AD_Loaded = 15,
  AD_Watched = 16,
  AD_Closed = 17,
  AD_FailedToLoad = 18,
  AD_FailedToShow = 19,
  AD_TEASER_CLOSE = 20,
  CHOP = 21,
  USELESS = 22,
  AXE_NOT_GOOD = 23,
  FORGE_SUCCESS = 24,
  MULTIPLIER_COUNTDOWN = 25,
  NEW_ENEMY = 26,
  RESET = 27,
  ENEMY_CHANGE = 28,
  ENEMY_TO_UNLOCK = 29,
  ENEMY_KILLED = 30,
  CHAINSAW_CLOSED = 31,
  CHAINSAW_ACTIVATED = 32,
  CHAINSAW_DEACTIVATED = 33,
  EQUIPED_ITEM = 34,
  BONUSES_RECALCULATED = 35,
  QUEST_FINISHED = 36,
};

inline constexpr int32_t EventManagerEnumCount = 37;

// The advertisement events are found by adding the advertisement state (Loaded 1 ... FailedToShow 5)
// to AD_None, so their order must not change.
static_assert(int32_t(EventManagerEnum::AD_Loaded) == int32_t(EventManagerEnum::AD_None) + 1);
static_assert(int32_t(EventManagerEnum::AD_Watched) == int32_t(EventManagerEnum::AD_None) + 2);
static_assert(int32_t(EventManagerEnum::AD_Closed) == int32_t(EventManagerEnum::AD_None) + 3);
static_assert(int32_t(EventManagerEnum::AD_FailedToLoad) == int32_t(EventManagerEnum::AD_None) + 4);
static_assert(int32_t(EventManagerEnum::AD_FailedToShow) == int32_t(EventManagerEnum::AD_None) + 5);
static_assert(int32_t(EventManagerEnum::QUEST_FINISHED) == EventManagerEnumCount - 1);
