#pragma once
// The in-app store: products registered by id as consumables, a controller that holds them with
// their local prices and starts purchases, and a listener that hears how initialisation and each
// purchase end. Every notice reaches the listener on the main thread, later than the request.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/decimal.hpp"

namespace platform {

struct ProductMetadata {
  std::string localizedPriceString;  // as the store formats it, e.g. "$0.99"
  nrbf::Decimal localizedPrice;
  std::string isoCurrencyCode;
};

struct StoreProduct {
  std::string definitionId;
  bool availableToPurchase = true;
  std::string transactionId;  // of its latest purchase; empty before one
  ProductMetadata metadata;
};

// One purchase order: the products in its cart and, when the store gives it, its transaction id.
struct StoreOrder {
  std::vector<const StoreProduct*> cart;
  std::optional<std::string> transactionId;
};

enum class InitFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason { UserCancelled, ProductUnavailable, PaymentDeclined, Unknown };
// Complete confirms the delivery to the store; a pending purchase is handed over again later.
enum class PurchaseResult { Complete, Pending };

const char* ReasonName(InitFailureReason reason);

class StoreController {
 public:
  virtual ~StoreController() = default;
  // Null for an id the store does not list.
  virtual StoreProduct* WithID(std::string_view id) = 0;
  virtual void InitiatePurchase(StoreProduct& product) = 0;
  // Delivery exactly once: before the game books a purchase it hands the store a note of what its
  // records will show once the purchase is booked. The store keeps the note with the order, on
  // disk, until the delivery is confirmed, and gives it back when it hands the order over again
  // (after a crash, say), so that the game can tell whether it booked the order already. False
  // when the note could not be kept: the game must not book the purchase then.
  virtual bool KeepDeliveryNote(const std::string& transactionId, const std::string& note) = 0;
  virtual std::optional<std::string> DeliveryNote(const std::string& transactionId) const = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller) = 0;
  // `message` is given only by stores that explain the failure.
  virtual void OnInitializeFailed(InitFailureReason reason, const std::optional<std::string>& message) = 0;
  virtual PurchaseResult ProcessPurchase(StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  // Registers the consumable products and answers `listener` later. A second call replaces the
  // listener (initialisation may be asked for again while the first one is under way).
  virtual void Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) = 0;
  // A listener that goes away first hears nothing more.
  virtual void Forget(const StoreListener& listener) = 0;
  virtual std::vector<StoreOrder> Orders() const = 0;
};

}  // namespace platform
