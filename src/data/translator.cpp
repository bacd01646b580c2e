/*
 * Remembers the label's font and material at creation and, on each update, picks either a mapped
 * pair or these originals before setting the text. Looking up by the original material keeps one
 * language's mapping from affecting the next lookup.
 */
#include "data/translator.hpp"

#include "data/game_translations.hpp"
#include "data/installed_content.hpp"
#include "data/translator_manager.hpp"

namespace game {

void Translator::OnCreated() {
  _textComponent = GetComponent<engine::Label>();
  if (_textComponent) {
    _originalFont = _textComponent->font;
    _originalMaterial = _textComponent->material;
  }
}

void Translator::OnEnabled() {
  UpdateText();
  listeners_.Listen<&Translator::UpdateText>(EventManagerEnum::LANGUAGE_CHANGED, this);
}

void Translator::UpdateText() {
  if (!_textComponent) return;
  const GameTranslations& translations = InstalledContent::Translations();
  const FontMapper* mapping = nullptr;
  if (TranslatorManager* manager = TranslatorManager::Instance.get())
    mapping = manager->FindMapping(translations.StoredLanguage().value_or(""), _originalMaterial);
  // An entry with only one of the two names filled in counts as no mapping, so font and material
  // change together.
  if (mapping && !mapping->fontAsset.empty() && !mapping->mappedMaterial.empty()) {
    _textComponent->font = mapping->fontAsset;
    _textComponent->material = mapping->mappedMaterial;
  } else {
    _textComponent->font = _originalFont;
    _textComponent->material = _originalMaterial;
  }
  // Comes after the font choice, so a label without a key still gets its font.
  if (textString.empty()) return;
  std::string text = translations.t(textString);
  _textComponent->SetText(wave ? "<wave>" + text + "</wave>" : text);
}

}  // namespace game
