#pragma once
// The content document and the translations in use, as start-up installs them. The formatting
// helpers that are called without a context (number names, translated labels) read them here.
#include "data/content_records.hpp"
#include "data/game_translations.hpp"

namespace game {

struct InstalledContent {
  const GameMasterData* content = nullptr;
  const GameTranslations* translations = nullptr;

  // The settings of the installed content, or null.
  const SettingsData* settings() const {
    if (!content || !content->gameData || !content->gameData->settings) return nullptr;
    return &*content->gameData->settings;
  }

  static InstalledContent& Current();
};

}  // namespace game
