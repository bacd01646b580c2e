#include "screens/shop/ui_in_app_combo.hpp"

#include "data/installed_content.hpp"
#include "screens/shop/ui_popup_shop.hpp"
#include "services/purchase_manager.hpp"

namespace game {

void UIInAppCombo::Setup(const std::string& productId, const InAppData& data) {
  _data = data;
  _productId = productId;
  if (engine::Label* l = titleText.get()) l->SetText("<bounce>" + InstalledContent::Translations().t(data.title) + "</bounce>");
  SetPrice();
  if (engine::Label* l = gemsAmountText.get()) l->SetText(ShopAmount(data.skippable));
}

void UIInAppCombo::SetPrice() {
  if (engine::Label* l = priceText.get()) l->SetText(PurchaseManager::PriceText(_productId));
}

void UIInAppCombo::OnClick() {
  if (PurchaseManager* purchases = PurchaseManager::Instance.get()) purchases->Buy(_productId);
}

}  // namespace game
