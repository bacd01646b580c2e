#pragma once
// What every pack cell of the shop shares: the pack and its store product, the price label filled
// from the store, and the tap that buys it.
#include <string>

#include "data/content_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIInAppCell : public engine::Component {
 public:
  engine::Ref<engine::Label> priceText;

  // The store's local price text, or nothing while the store has not answered or lacks the product.
  void SetPrice();
  // The cell's button.
  void OnClick();

 protected:
  void Take(const std::string& productId, const InAppData& data) {
    _productId = productId;
    _data = data;
  }

  InAppData _data;
  std::string _productId;
};

}  // namespace game
