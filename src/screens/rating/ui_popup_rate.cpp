/*
 * Marks the save as positively rated before opening the store link, so the mark is kept even when
 * no link opener is registered, and then closes the popup.
 */
#include "screens/rating/ui_popup_rate.hpp"

#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "platform/links/link_opener.hpp"
#include "platform/service_slot.hpp"

namespace game {

std::string UIPopupRate::StoreLink() { return kStoreLinkPrefix + Config::android_market_id; }

void UIPopupRate::ButtonRate() {
  if (SaveData* save = DataManager::SaveInUse()) save->ratePositive = true;
  if (platform::LinkOpener* links = platform::ServiceSlot<platform::LinkOpener>::get()) links->Open(StoreLink());
  Close();
}

}  // namespace game
