/*
 * Registers the content's products with the store and turns each purchase the store delivers into
 * gems, save entries and reports. Initialisation is tried both on the data-loaded event and at
 * start, so either may come first. The controller received in OnInitialized then opens the way for
 * Buy and PriceText. ProcessPurchase does the booking, and its result tells the store whether the
 * purchase is settled.
 */
#include "services/purchase_manager.hpp"

#include <algorithm>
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

// A product without a pack in the content is still added to the save's purchase list and
// confirmed, but it brings no gems and leaves the running total and currency as they were.
platform::PurchaseResult PurchaseManager::ProcessPurchase(platform::StoreProduct& product) {
  const std::string id = product.definitionId;
  // The store's own listing of the product, else what the purchase itself carries.
  const platform::StoreProduct* listed = m_StoreController ? m_StoreController->WithID(id) : nullptr;
  const platform::ProductMetadata& metadata = (listed ? *listed : product).metadata;
  AnalyticsManager* analytics = AnalyticsManager::Instance.get();

  if (analytics) {
    analytics->LogEvent("inapp_" + id);
    analytics->SendStats(AnalyticsManager::PurchaseExtra(id, metadata.isoCurrencyCode, metadata.localizedPrice));
  }
  if (const std::optional<platform::StoreOrder> order = FindPurchaseOrder(product)) {
    std::vector<std::string> bought;
    // Null cart entries are skipped, and an order without a transaction id is reported with an
    // empty one.
    for (const platform::StoreProduct* item : order->cart)
      if (item) bought.push_back(item->definitionId);
    if (analytics) analytics->TrackPurchase(order->transactionId.value_or(""), bought);
  } else {
    engine::Debug::LogWarning("No store order was found for the attribution purchase event " + id);
  }

  SaveData* save = DataManager::SaveInUse();
  if (!save) return platform::PurchaseResult::Pending;  // nowhere to book it: the store asks again
  save->inApps.push_back(id);
  const InAppData* pack = PackOf(id);
  if (pack) {
    if (pack->skippable > 0 && WalletManager::Instance) WalletManager::Instance->AddHard(pack->skippable);
    // The store's price is added to the saved total: 4.99 on top of 0.99 gives 5.98, the figure
    // LogPurchaseTotal sends below.
    save->totalInApps += metadata.localizedPrice;
    save->inappCurrency = metadata.isoCurrencyCode;
  }
  // Paid gems are on disk before the store hears the purchase is delivered.
  DataManager::Instance->Save();
  if (pack && analytics)
    analytics->LogPurchaseTotal("buy_any_inapp", InDeviceCulture(save->totalInApps), save->totalInApps.ToDouble(),
                                save->inappCurrency.value_or(""));
  return platform::PurchaseResult::Complete;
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
