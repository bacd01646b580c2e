#include "services/purchase_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_conventions.hpp"
#include "engine/log.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "platform/service_slot.hpp"
#include "services/analytics_manager.hpp"

namespace game {

namespace {

platform::Store* TheStore() { return platform::ServiceSlot<platform::Store>::get(); }

// A decimal in the device's conventions: "0,99" where the decimal mark is a comma.
std::string InDeviceCulture(const platform::nrbf::Decimal& value) {
  std::string text = value.ToString();
  const auto point = text.find('.');
  // Only the first point is replaced; a text without one, such as "5", passes through unchanged.
  if (point != std::string::npos) text.replace(point, 1, NumberConventions::Current().decimalSeparator);
  return text;
}

// The result points into the installed content, so it is for immediate use and not for keeping.
// Null stands for no content, no product table or an unknown id.
const InAppData* PackOf(const std::string& productId) {
  const GameData* data = InstalledContent::Data();
  if (!data || !data->inapps) return nullptr;
  for (const InAppEntry& entry : *data->inapps)
    if (entry.productId == productId) return &entry.data;
  return nullptr;
}

}  // namespace

void PurchaseManager::OnCreated() { SetupSingleton(this, Instance, false); }

void PurchaseManager::OnEnabled() {
  listeners_.Listen<&PurchaseManager::InitializePurchasing>(EventManagerEnum::DATA_LOADED, this);
}

void PurchaseManager::OnStarted() {
  // The data may have loaded before OnEnabled registered the listener; waiting for the event alone
  // would then leave the store uninitialised.
  if (DataManager::Instance && DataManager::Instance->IsDataLoaded()) InitializePurchasing();
}

void PurchaseManager::OnDestroyed() {
  // The store received this object as its listener in InitializePurchasing, and that reference
  // must not outlive the component.
  if (platform::Store* store = TheStore()) store->Forget(*this);
}

void PurchaseManager::InitializePurchasing() {
  // Once OnInitialized has stored the controller, a further data-loaded event does not register
  // the products again.
  if (m_StoreController) return;
  platform::Store* store = TheStore();
  if (!store) return;
  engine::Debug::Log("Initing purchaser");
  std::vector<std::string> ids;
  // A content without a product table registers nothing.
  if (const GameData* data = InstalledContent::Data(); data && data->inapps)
    for (const InAppEntry& entry : *data->inapps) ids.push_back(entry.productId);
  store->Initialize(*this, ids);
}

void PurchaseManager::Buy(const std::string& productId) {
  if (!m_StoreController) return;
  platform::StoreProduct* product = m_StoreController->WithID(productId);
  // An unknown or unavailable product is dropped silently. The outcome of a started purchase
  // arrives later through the listener methods.
  if (product && product->availableToPurchase) m_StoreController->InitiatePurchase(*product);
}

void PurchaseManager::OnInitialized(platform::StoreController& controller) { m_StoreController = &controller; }

void PurchaseManager::OnInitializeFailed(platform::InitFailureReason reason, const std::optional<std::string>& message) {
  std::string line = std::string("Purchasing failed to initialize. Reason: ") + platform::ReasonName(reason) + ".";
  if (message) line += " More details: " + *message;
  engine::Debug::Log(line);
}

platform::PurchaseResult PurchaseManager::ProcessPurchase(platform::StoreProduct& product) {
  const std::string id = product.definitionId;
  SaveData* save = DataManager::SaveInUse();
  // Nowhere to book it, or no way to keep it booked: the store hands it over again later.
  if (!save) return platform::PurchaseResult::Pending;
  if (DataManager::Instance->SavingDisabled()) {
    engine::Debug::LogWarning("The purchase of " + id + " is not booked while saving is off; the store keeps it for a later run");
    return platform::PurchaseResult::Pending;
  }
  platform::StoreController* controller = m_StoreController;
  const std::string& transaction = product.transactionId;
  if (controller && !transaction.empty()) {
    if (const std::optional<std::string> note = controller->DeliveryNote(transaction); note && IsBookedIn(*save, id, *note)) {
      engine::Debug::Log("The purchase " + transaction + " of " + id + " was booked before; its delivery is confirmed now");
      return DataManager::Instance->Save() ? platform::PurchaseResult::Complete : platform::PurchaseResult::Pending;
    }
    if (!controller->KeepDeliveryNote(transaction, DeliveryNoteFor(*save))) return platform::PurchaseResult::Pending;
  }

  // The store's own listing of the product, else what the purchase itself carries.
  const platform::StoreProduct* listed = controller ? controller->WithID(id) : nullptr;
  const platform::ProductMetadata& metadata = (listed ? *listed : product).metadata;
  AnalyticsManager* analytics = AnalyticsManager::Instance.get();

  if (analytics) {
    analytics->LogEvent("inapp_" + id);
    analytics->SendStats(AnalyticsManager::PurchaseExtra(id, metadata.isoCurrencyCode, metadata.localizedPrice));
  }
  if (const std::optional<platform::StoreOrder> order = FindPurchaseOrder(product)) {
    std::vector<std::string> bought;
    for (const platform::StoreProduct* item : order->cart)
      if (item) bought.push_back(item->definitionId);
    if (analytics) analytics->TrackPurchase(order->transactionId.value_or(""), bought);
  } else {
    engine::Debug::LogWarning("No store order was found for the attribution purchase event " + id);
  }

  save->inApps.push_back(id);
  const InAppData* pack = PackOf(id);
  if (pack) {
    if (pack->skippable > 0 && WalletManager::Instance) WalletManager::Instance->AddHard(pack->skippable);
    save->totalInApps += metadata.localizedPrice;
    save->inappCurrency = metadata.isoCurrencyCode;
  }
  // Paid gems are on disk before the store hears the purchase is delivered.
  const bool saved = DataManager::Instance->Save();
  if (pack && analytics)
    analytics->LogPurchaseTotal("buy_any_inapp", InDeviceCulture(save->totalInApps), save->totalInApps.ToDouble(),
                                save->inappCurrency.value_or(""));
  if (!saved) {
    engine::Debug::LogWarning("The purchase of " + id +
                              " is booked but not yet saved; the store keeps the order until a save holds it");
    return platform::PurchaseResult::Pending;
  }
  return platform::PurchaseResult::Complete;
}

// A paid order is booked exactly once, whatever instant the process dies at and whatever write
// fails. The save's format is fixed and has no room for transaction ids, so the booking is settled
// between the store's file and the save, in this order:
//   1. a note goes on the order in the store's file (written whole through a temporary and a
//      rename): the record's player, its play time, and the length its `inApps` will have with
//      this purchase in it. Without the note on disk nothing is booked;
//   2. the purchase is booked into the record, and the save is written (temporary, rename);
//   3. only with the save on disk is the delivery confirmed, and the store drops the order.
// Handed an order that carries a note, the record in use tells whether step 2 reached it. Every
// record saved after the booking descends from the booked one: the same player with more play time
// than noted (a reset empties `inApps` but keeps the player, the play time and the gems), or the
// same play time with `inApps` as long as noted and this product at the noted place. A record saved
// before the booking has at most the noted play time and then a shorter list; another player's
// record (a new one, or another lineage come back) never holds it. So, at every instant:
//   - death before the note's rename: no note, the save lacks the purchase: booked at the next start;
//   - death after it, before the save's rename: the save predates the booking: booked then, once;
//   - death after the save's rename, before the store's rewrite: the save shows it: confirmed only;
//   - the note's write fails: nothing is booked, the order stays for the next start;
//   - the save's write fails: booked in memory but not confirmed; a later save that works carries
//     it (and the next start sees that), else the next start books it into a save that lacks it;
//   - the store's rewrite fails: as a death before it.
// With saving off nothing would keep the booking, so nothing is booked.
std::string PurchaseManager::DeliveryNoteFor(const SaveData& save) {
  return nlohmann::json{{"player", save.userId.value_or("")},
                        {"playTime", save.timeTotal},
                        {"inApps", save.inApps.size() + 1}}
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PurchaseManager::IsBookedIn(const SaveData& save, const std::string& productId, const std::string& note) {
  const nlohmann::json j = nlohmann::json::parse(note, nullptr, false);
  const auto player = j.is_object() ? j.find("player") : j.end();
  const auto playTime = j.is_object() ? j.find("playTime") : j.end();
  const auto length = j.is_object() ? j.find("inApps") : j.end();
  if (player == j.end() || !player->is_string() || playTime == j.end() || !playTime->is_number() ||
      length == j.end() || !length->is_number_unsigned()) {
    // Better twice than never for a paid order whose note cannot be read.
    engine::Debug::LogWarning("The delivery note of a purchase of " + productId + " cannot be read; it is booked again");
    return false;
  }
  if (player->get<std::string>() != save.userId.value_or("")) return false;
  const double noted = playTime->get<double>();
  if (double(save.timeTotal) > noted) return true;
  const uint64_t at = length->get<uint64_t>();
  return double(save.timeTotal) == noted && at >= 1 && at <= save.inApps.size() && save.inApps[at - 1] == productId;
}

void PurchaseManager::OnPurchaseFailed(platform::StoreProduct&, platform::PurchaseFailureReason) {}

std::string PurchaseManager::PriceText(const std::string& productId) {
  PurchaseManager* manager = Instance.get();
  platform::StoreController* controller = manager ? manager->m_StoreController : nullptr;
  const platform::StoreProduct* product = controller ? controller->WithID(productId) : nullptr;
  return product ? product->metadata.localizedPriceString : std::string();
}

std::optional<platform::StoreOrder> PurchaseManager::FindPurchaseOrder(const platform::StoreProduct& product) {
  platform::Store* store = TheStore();
  if (!store) return std::nullopt;
  const std::vector<platform::StoreOrder> orders = store->Orders();
  // The cart is compared by address, so it matches only the very product object the store passed
  // in, not an equal copy. All carts are tried before any transaction id is compared.
  for (const platform::StoreOrder& order : orders)
    if (std::find(order.cart.begin(), order.cart.end(), &product) != order.cart.end()) return order;
  // An empty id identifies nothing; without this exit it would match an order whose id is present
  // but empty.
  if (product.transactionId.empty()) return std::nullopt;
  for (const platform::StoreOrder& order : orders)
    if (order.transactionId && *order.transactionId == product.transactionId) return order;
  return std::nullopt;
}

}  // namespace game
