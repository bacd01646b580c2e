/*
 * Shows one body part's slot as the save has it, refreshed on enabling and on each EQUIPED_ITEM
 * event. A tap only passes the category to the customize popup; the highlight changes through
 * Select and Deselect.
 */
#include "screens/customize/ui_cell_customization_body_part.hpp"

#include <algorithm>

#include "data/data_manager.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "screens/customize/item_picture.hpp"
#include "screens/customize/ui_popup_customize.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

void UICellCustomizationBodyPart::OnEnabled() {
  listeners_.Listen<&UICellCustomizationBodyPart::UpdateData>(EventManagerEnum::EQUIPED_ITEM, this);
  // Refreshed at once too, as the save may have changed while the cell was disabled.
  UpdateData();
}

void UICellCustomizationBodyPart::UpdateData() {
  const SaveData* save = DataManager::SaveInUse();
  // Without a save the cell keeps what it showed.
  if (!save) return;
  const auto& worn = save->equpiedItemsSaveData;
  const auto entry = std::find_if(worn.begin(), worn.end(), [this](const auto& e) { return e.category == category; });
  const bool wearing = entry != worn.end();
  const auto& owned = save->acquiredCustomizeItems;
  // One new item of this category is enough for the badge, whether or not it is worn.
  const bool hasNew =
      std::any_of(owned.begin(), owned.end(), [this](const auto& e) { return e.category == category && e.isNew; });
  if (engine::GameObject* badge = notification.get()) badge->SetActive(hasNew);
  engine::Image* picture = icon.get();
  if (wearing && picture) {
    // A worn item the content lacks keeps the picture shown before.
    const CustomizeManager* manager = CustomizeManager::Instance.get();
    if (const CustomizeItem* item = manager ? manager->GetCustomizeItemForId(entry->id) : nullptr)
      picture->sprite = ItemPicture(*item);
  }
  // Picture and plus sign are opposites and depend on `wearing` alone, even when the worn item
  // wasn't found.
  if (picture) picture->gameObject().SetActive(wearing);
  if (engine::GameObject* plus = plusIcon.get()) plus->SetActive(!wearing);
}

void UICellCustomizationBodyPart::Deselect() {
  if (engine::GameObject* highlight = selectedObject.get()) highlight->SetActive(false);
}

void UICellCustomizationBodyPart::Select() {
  if (engine::GameObject* highlight = selectedObject.get()) highlight->SetActive(true);
}

void UICellCustomizationBodyPart::OnBodyPartClick() {
  PopupManager* popups = PopupManager::Instance.get();
  // Without a manager or a customize popup the tap does nothing.
  if (UIPopupCustomize* screen = popups ? popups->customizePopup.get() : nullptr) screen->ChangeCategory(category);
}

}  // namespace game
