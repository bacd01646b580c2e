/*
 * Builds the shop's cells from the content's product table and keeps the gem balance current.
 * Opening the screen attaches two listeners and then fills cells and balance once, so a later
 * language or wallet event only repeats one of those two steps. Each copied template gets its
 * table entry through Setup right after it is made.
 */
#include "screens/shop/ui_popup_shop.hpp"

#include <algorithm>

#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/numeric_format.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "screens/shop/ui_in_app_combo.hpp"
#include "screens/shop/ui_in_app_gems.hpp"

namespace game {

std::string ShopAmount(double amount) {
  // Where the device groups with commas, 1250000 becomes "1,250,000" and then "1 250 000"; other
  // separators stay, and a failed format gives an empty text.
  std::string text = FormatValue(FormatArg(amount), "N0", NumberConventions::Current()).value_or("");
  std::replace(text.begin(), text.end(), ',', ' ');
  return text;
}

namespace {

void Clear(engine::Engine& engine, const engine::Ref<engine::GameObject>& container) {
  engine::GameObject* parent = container.get();
  // Destroy detaches at once, so the first child is always the next one.
  while (parent && parent->childCount() > 0) engine.Destroy(parent->child(0));
}

template <class Cell>
void AddCell(engine::Engine& engine, const engine::Prefab& prefab, const engine::Ref<engine::GameObject>& container,
             const InAppEntry& entry) {
  engine::GameObject* parent = container.get();
  if (!parent) return;
  engine::GameObject* copy = engine.Instantiate(prefab, parent);
  if (Cell* cell = copy ? copy->GetComponent<Cell>() : nullptr) cell->Setup(entry.productId, entry.data);
}

}  // namespace

void UIPopupShop::OnEnabled() {
  listeners_.Listen<&UIPopupShop::UpdateSkips>(EventManagerEnum::WALLET_UPDATE, this);
  listeners_.Listen<&UIPopupShop::UpdateCells>(EventManagerEnum::LANGUAGE_CHANGED, this);
  SoundManager::Post(&SoundManager::UI_pop_up, gameObject());
  UpdateCells();
  UpdateSkips();
}

void UIPopupShop::UpdateCells() {
  engine::Engine& engine = engine::Engine::current();
  Clear(engine, comboContainer);
  Clear(engine, gemsContainer);
  Clear(engine, coinsContainer);
  if (const GameData* data = InstalledContent::Data(); data && data->inapps) {
    for (const InAppEntry& entry : *data->inapps) {
      // A special pack becomes a combo whatever its gem count, while a plain pack without gems
      // gets no cell.
      if (entry.data.special) AddCell<UIInAppCombo>(engine, comboTemplate, comboContainer, entry);
      else if (entry.data.skippable > 0) AddCell<UIInAppGems>(engine, gemsTemplate, gemsContainer, entry);
    }
  }
}

void UIPopupShop::UpdateSkips() {
  const SaveData* save = DataManager::SaveInUse();
  if (engine::Label* label = textSkips.get(); label && save) label->SetText(ShopAmount(save->hardAmount));
}

void UIPopupShop::Close() {
  if (!TakeClose()) return;  // a double tap on the cross sounds once
  SoundManager::Post(&SoundManager::UI_pop_up, gameObject());
  UIPopup::Close();
}

}  // namespace game
