#pragma once
// The shop: the gem packs of the content's product table, special packs as combo cells and plain
// packs as gem cells, each with the store's local price, above the player's gem balance. Tapping a
// cell starts its purchase; the cells are made afresh at every opening.
#include <string>

#include "core/event_listeners.hpp"
#include "engine/engine.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

// A whole number with group separators in the device's conventions, commas shown as blanks.
std::string ShopAmount(double amount);

class UIPopupShop : public UIPopup {
 public:
  // Set in the scene.
  engine::Prefab comboTemplate, gemsTemplate;  // copies hold a UIInAppCombo, a UIInAppGems
  engine::Ref<engine::GameObject> comboContainer, gemsContainer, coinsContainer;
  engine::Ref<engine::Label> textSkips;

  void UpdateSkips();
  // Makes the cells afresh, in the current language.
  void UpdateCells();
  void Close() override;

 protected:
  void OnEnabled() override;

 private:
  EventListeners listeners_{*this};
};

}  // namespace game
