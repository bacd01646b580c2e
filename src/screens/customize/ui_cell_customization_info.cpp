/*
 * Draws one owned item from its content record and the save in use, and changes the save's worn
 * list when the cell is tapped. Setup must come first, because the other methods do nothing while
 * no item is set. A tap changes the save and then fires EQUIPED_ITEM, so the screen redraws from
 * the new state.
 */
#include "screens/customize/ui_cell_customization_info.hpp"

#include <algorithm>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "screens/customize/item_picture.hpp"

namespace game {
namespace {

// Linear search by id; a missing id gives entries.end(). The vector is taken non-const so callers
// can erase or change the entry found.
template <class Entry>
auto FindId(std::vector<Entry>& entries, int id) {
  return std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
}

}  // namespace

void UICellCustomizationInfo::Setup(const CustomizeItem& item) {
  _customizeItem = &item;
  UpdateData();
}

void UICellCustomizationInfo::UpdateData() {
  SaveData* save = DataManager::SaveInUse();
  if (!_customizeItem || !save) return;
  const CustomizeItem& item = *_customizeItem;
  const GameTranslations& texts = InstalledContent::Translations();
  const auto& worn = save->equpiedItemsSaveData;
  const bool wearing = FindId(save->equpiedItemsSaveData, item.id) != worn.end();
  if (engine::GameObject* mark = equipedObject.get()) mark->SetActive(wearing);
  if (engine::Label* label = title.get()) label->SetText(texts.t(item.title));
  if (engine::Label* label = description.get()) label->SetText(texts.t(item.description, item.bonusAmount));
  if (engine::Image* picture = icon.get()) picture->sprite = ItemPicture(item);
  const auto owned = FindId(save->acquiredCustomizeItems, item.id);
  // An item absent from the acquired list counts as not new.
  const bool isNew = owned != save->acquiredCustomizeItems.end() && owned->isNew;
  if (engine::GameObject* badge = notification.get()) badge->SetActive(isNew);
}

void UICellCustomizationInfo::OnCellClick() {
  SaveData* save = DataManager::SaveInUse();
  if (!_customizeItem || !save) return;
  if (FindId(save->equpiedItemsSaveData, _customizeItem->id) != save->equpiedItemsSaveData.end()) {
    Unequip();
  } else {
    Equip();
  }
  // Must stay last: the screen's handler destroys its cells, this one included, so no member may
  // be used afterwards.
  EventBroker::ExecuteEvent(EventManagerEnum::EQUIPED_ITEM);
}

void UICellCustomizationInfo::Equip() {
  SaveData* save = DataManager::SaveInUse();
  if (!_customizeItem || !save) return;
  const CustomizeItem& item = *_customizeItem;
  auto& worn = save->equpiedItemsSaveData;
  const auto sameBodyPart =
      std::find_if(worn.begin(), worn.end(), [&item](const auto& e) { return e.category == item.category; });
  // Keeps one worn entry per category: with a hat 4 worn, wearing hat 7 removes 4 and adds 7.
  if (sameBodyPart != worn.end()) worn.erase(sameBodyPart);
  worn.push_back({item.id, item.category});
  const auto owned = FindId(save->acquiredCustomizeItems, item.id);
  // Wearing an item clears its badge.
  if (owned != save->acquiredCustomizeItems.end()) owned->isNew = false;
}

void UICellCustomizationInfo::Unequip() {
  SaveData* save = DataManager::SaveInUse();
  if (!_customizeItem || !save) return;
  const auto entry = FindId(save->equpiedItemsSaveData, _customizeItem->id);
  if (entry != save->equpiedItemsSaveData.end()) save->equpiedItemsSaveData.erase(entry);
}

}  // namespace game
