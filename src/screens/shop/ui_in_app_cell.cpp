/*
 * Keeps one pack and its product id for the cells built on this base; Take must run before
 * SetPrice and OnClick, as both hand the stored id to the purchase manager.
 */
#include "screens/shop/ui_in_app_cell.hpp"

#include "screens/shop/ui_popup_shop.hpp"
#include "services/purchase_manager.hpp"

namespace game {

void UIInAppCell::Take(const std::string& productId, const InAppData& data) {
  _productId = productId;
  _data = data;
  if (engine::Label* l = gemsAmountText.get()) l->SetText(ShopAmount(data.skippable));
}

void UIInAppCell::SetPrice() {
  if (engine::Label* l = priceText.get()) l->SetText(PurchaseManager::PriceText(_productId));
}

void UIInAppCell::OnClick() {
  if (PurchaseManager* purchases = PurchaseManager::Instance.get()) purchases->Buy(_productId);
}

}  // namespace game
