#pragma once
// A plain gem pack in the shop: its picture, its name and its price; a tap buys it.
#include <string>

#include "data/content_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIInAppGems : public engine::Component {
 public:
  engine::Ref<engine::Label> amountText, priceText;
  engine::Ref<engine::Image> icon;

  void Setup(const std::string& productId, const InAppData& data);
  void SetPrice();
  void OnClick();

 private:
  InAppData _data;
  std::string _productId;
};

}  // namespace game
