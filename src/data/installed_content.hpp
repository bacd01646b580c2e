#pragma once
// The content document and the translations in use: the one record of them. Start-up installs
// them (the data manager owns what it installs); every reader goes through the accessors here, also
// the formatting helpers that run without a data manager.
#include "data/content_records.hpp"
#include "data/game_translations.hpp"

namespace game {

struct InstalledContent {
  const GameMasterData* content = nullptr;
  const GameTranslations* translations = nullptr;

  // The record in use; installing fills it, an uninstall empties it.
  static InstalledContent& Current();

  // The installed game data; null while none is installed.
  static const GameData* Data();
  // Its settings; the record's defaults while there are none.
  static const SettingsData& Settings();
  // The installed translations; while there are none, keys show as themselves.
  static const GameTranslations& Translations();
};

}  // namespace game
