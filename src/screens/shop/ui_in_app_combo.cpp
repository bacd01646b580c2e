/*
 * Fills a combo cell; the pack is taken first because SetPrice looks the price up by the stored
 * id.
 */
#include "screens/shop/ui_in_app_combo.hpp"

#include "data/installed_content.hpp"

namespace game {

void UIInAppCombo::Setup(const std::string& productId, const InAppData& data) {
  Take(productId, data);
  if (engine::Label* l = titleText.get()) l->SetText("<bounce>" + InstalledContent::Translations().t(data.title) + "</bounce>");
  SetPrice();
}

}  // namespace game
