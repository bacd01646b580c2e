#include "screens/shop/ui_in_app_combo.hpp"

#include "data/installed_content.hpp"
#include "screens/shop/ui_popup_shop.hpp"

namespace game {

void UIInAppCombo::Setup(const std::string& productId, const InAppData& data) {
  Take(productId, data);
  if (engine::Label* l = titleText.get()) l->SetText("<bounce>" + InstalledContent::Translations().t(data.title) + "</bounce>");
  SetPrice();
  if (engine::Label* l = gemsAmountText.get()) l->SetText(ShopAmount(data.skippable));
}

}  // namespace game
