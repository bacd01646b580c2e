#pragma once
// The multipliers screen: the content's multipliers for sale for gems, one cell each, the time warps
// first, then double coins, then double damage, each kind in content order. The cells are made
// afresh at every opening and take their kind's look from the screen.
#include <vector>

#include "data/content_enums.hpp"
#include "data/content_records.hpp"
#include "engine/engine.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

// How one kind of multiplier looks in its cell; set in the scene.
struct MultiplierTypeData {
  MultiplierType type = MultiplierType::Warp;
  engine::Sprite icon;
  engine::Color backgroundColor{1, 1, 1, 1};
  engine::Color glow{1, 1, 1, 1};
};

// The content entries that get a cell, in the order of the cells.
std::vector<const Multiplier*> MultiplierCellOrder(const std::vector<Multiplier>& multipliers);

class UIPopupMultipliers : public UIPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::GameObject> container;  // the parent of the cells
  engine::Prefab cellTemplate;                // copies hold a UIMultiplierCell
  std::vector<MultiplierTypeData> multiplierData;

  // The first look of `type`; null when the scene has none (the cell keeps the template's).
  const MultiplierTypeData* LookOf(MultiplierType type) const;

  void Close() override;

 protected:
  void OnEnabled() override;
};

}  // namespace game
