#pragma once
// A plain gem pack in the shop: its picture, its name, its gems and its price; a tap buys it.
#include <string>

#include "data/content_records.hpp"
#include "screens/shop/ui_in_app_cell.hpp"

namespace game {

class UIInAppGems : public UIInAppCell {
 public:
  engine::Ref<engine::Label> amountText;
  engine::Ref<engine::Image> icon;

  void Setup(const std::string& productId, const InAppData& data);
};

}  // namespace game
