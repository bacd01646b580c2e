#pragma once
// A special pack in the shop: its bouncing title, its gems and its price; a tap buys it.
#include <string>

#include "data/content_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIInAppCombo : public engine::Component {
 public:
  engine::Ref<engine::Label> titleText, priceText, gemsAmountText;

  void Setup(const std::string& productId, const InAppData& data);
  void SetPrice();
  void OnClick();

 private:
  InAppData _data;
  std::string _productId;
};

}  // namespace game
