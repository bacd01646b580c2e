/*
 * Turns the content's multipliers into cells whenever the popup is enabled. OnEnabled empties the
 * container, orders the records with MultiplierCellOrder and gives each to a new cell, which comes
 * back to LookOf for its picture and colours. Without multipliers in the content the container
 * stays empty.
 */
#include "screens/multipliers/ui_popup_multipliers.hpp"

#include "data/installed_content.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "screens/multipliers/ui_multiplier_cell.hpp"

namespace game {

std::vector<const Multiplier*> MultiplierCellOrder(const std::vector<Multiplier>& multipliers) {
  std::vector<const Multiplier*> order;
  // One pass per kind keeps the content order within it: Damage A, Warp B, Warp C come out as B,
  // C, A. The result points into `multipliers`, which must outlive it.
  for (MultiplierType type : {MultiplierType::Warp, MultiplierType::Coins, MultiplierType::Damage})
    for (const Multiplier& multiplier : multipliers)
      if (multiplier.type == type) order.push_back(&multiplier);
  return order;
}

const MultiplierTypeData* UIPopupMultipliers::LookOf(MultiplierType type) const {
  for (const MultiplierTypeData& look : multiplierData)
    if (look.type == type) return &look;
  return nullptr;
}

void UIPopupMultipliers::OnEnabled() {
  SoundManager::Post(&SoundManager::UI_pop_up, gameObject());
  engine::GameObject* parent = container.get();
  if (!parent) return;
  engine::Engine& engine = engine::Engine::current();
  // Destroy detaches at once, so the first child is always the next one.
  while (parent->childCount() > 0) engine.Destroy(parent->child(0));
  const GameData* data = InstalledContent::Data();
  if (!data || !data->multipliers) return;
  for (const Multiplier* multiplier : MultiplierCellOrder(*data->multipliers)) {
    engine::GameObject* copy = engine.Instantiate(cellTemplate, parent);
    if (UIMultiplierCell* cell = copy ? copy->GetComponent<UIMultiplierCell>() : nullptr) cell->Setup(*multiplier);
  }
}

void UIPopupMultipliers::Close() {
  SoundManager::Post(&SoundManager::UI_pop_up, gameObject());
  UIPopup::Close();
}

}  // namespace game
