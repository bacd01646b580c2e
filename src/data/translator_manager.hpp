#pragma once
// The game scene's per-language font choice: which font and material replace a scene material
// for a language. Labels with a Translator consult it each time they update.
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

struct FontMapper {
  std::string langCode;        // language code
  std::string fontMaterial;    // name of the scene material this entry replaces
  std::string fontAsset;       // the font to use; empty: not set
  std::string mappedMaterial;  // the material to use; empty: not set
};

class TranslatorManager : public engine::Component {
 public:
  static engine::Ref<TranslatorManager> Instance;

  std::vector<FontMapper> _font;

  // The first entry for this language and scene material, or null.
  const FontMapper* FindMapping(const std::string& langCode, const std::string& material) const;

  // DejaVu Sans covers the Latin and Cyrillic letters of all seven languages, so every language
  // keeps the scene's fonts; the entries exist so that a language with other letters needs only
  // a new line here.
  static std::vector<FontMapper> DefaultFontMapping();

 protected:
  void OnCreated() override;
};

}  // namespace game
