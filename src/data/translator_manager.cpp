/*
 * Finds a font entry by exact language code and material name; among duplicates the first in the
 * list wins.
 */
#include "data/translator_manager.hpp"

#include "core/setup_singleton.hpp"

namespace game {

engine::Ref<TranslatorManager> TranslatorManager::Instance;

void TranslatorManager::OnCreated() { SetupSingleton(this, Instance, false); }

// The result points into _font, so it must not be held across changes to that list.
const FontMapper* TranslatorManager::FindMapping(const std::string& langCode, const std::string& material) const {
  for (const FontMapper& entry : _font)
    if (entry.langCode == langCode && entry.fontMaterial == material) return &entry;
  return nullptr;
}

std::vector<FontMapper> TranslatorManager::DefaultFontMapping() {
  std::vector<FontMapper> mapping;
  // Seven languages with two faces each give 14 entries.
  for (const char* language : {"en", "fr-FR", "de-DE", "it-IT", "pt-PT", "ru-RU", "es-ES"})
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"}) mapping.push_back({language, face, face, face});
  return mapping;
}

}  // namespace game
