/*
 * Holds one process-wide record of two non-owning pointers and gives readers null-tolerant access
 * to what they point at.
 */
#include "data/installed_content.hpp"

namespace game {

InstalledContent& InstalledContent::Current() {
  static InstalledContent current;
  return current;
}

const GameData* InstalledContent::Data() {
  const GameMasterData* content = Current().content;
  // The result points into the installed content, so it must not be kept beyond that content's
  // life.
  return content && content->gameData ? &*content->gameData : nullptr;
}

const SettingsData& InstalledContent::Settings() {
  static const SettingsData defaults;
  const GameData* data = Data();
  return data && data->settings ? *data->settings : defaults;
}

const GameTranslations& InstalledContent::Translations() {
  static const GameTranslations none;
  const GameTranslations* installed = Current().translations;
  return installed ? *installed : none;
}

}  // namespace game
