#include "screens/shop/ui_in_app_cell.hpp"

#include "services/purchase_manager.hpp"

namespace game {

void UIInAppCell::SetPrice() {
  if (engine::Label* l = priceText.get()) l->SetText(PurchaseManager::PriceText(_productId));
}

void UIInAppCell::OnClick() {
  if (PurchaseManager* purchases = PurchaseManager::Instance.get()) purchases->Buy(_productId);
}

}  // namespace game
