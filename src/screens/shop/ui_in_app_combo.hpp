#pragma once
// A special pack in the shop: its bouncing title, its gems and its price; a tap buys it.
#include <string>

#include "data/content_records.hpp"
#include "screens/shop/ui_in_app_cell.hpp"

namespace game {

class UIInAppCombo : public UIInAppCell {
 public:
  engine::Ref<engine::Label> titleText;

  void Setup(const std::string& productId, const InAppData& data);
};

}  // namespace game
