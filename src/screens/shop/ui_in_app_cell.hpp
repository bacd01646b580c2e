#pragma once
// What every pack cell of the shop shares: the pack and its store product, the gems it gives, the
// price label filled from the store, and the tap that buys it.
#include <string>

#include "data/content_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIInAppCell : public engine::Component {
 public:
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Label> gemsAmountText;  // the gems the pack gives

  // The store's local price text, or nothing while the store has not answered or lacks the product.
  void SetPrice();
  // The cell's button.
  void OnClick();

 protected:
  // Keeps the pack and its product, and shows the pack's gems.
  void Take(const std::string& productId, const InAppData& data);

  InAppData _data;
  std::string _productId;
};

}  // namespace game
