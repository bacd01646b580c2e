#pragma once
// A test double for the in-app store: the test sets the products and the orders, answers the
// initialisation when it says so, and hands purchases over (or fails them) itself; the purchases
// the game starts are recorded.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/store.hpp"

namespace platform {

class RecordingStore final : public Store, public StoreController {
 public:
  std::vector<std::vector<std::string>> initializations;  // the ids of each call
  std::vector<std::string> purchasesStarted;
  std::vector<StoreOrder> orders;

  // Adds (or replaces) a product the store lists.
  StoreProduct& SetProduct(const std::string& id, const std::string& price, const std::string& currency,
                           const std::string& priceText);

  void Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) override;
  void Forget(const StoreListener& listener) override;
  std::vector<StoreOrder> Orders() const override { return orders; }
  StoreProduct* WithID(std::string_view id) override;
  void InitiatePurchase(StoreProduct& product) override { purchasesStarted.push_back(product.definitionId); }
  // Kept in `notes` unless `keepsNotes` is off.
  bool KeepDeliveryNote(const std::string& transactionId, const std::string& note) override;
  std::optional<std::string> DeliveryNote(const std::string& transactionId) const override;
  std::map<std::string, std::string> notes;
  bool keepsNotes = true;

  // Answers the latest initialisation: success, or the failure given.
  void AnswerInitialization();
  void FailInitialization(InitFailureReason reason, std::optional<std::string> message);
  // Hands a completed purchase over; nothing (and no answer) without a listener.
  std::optional<PurchaseResult> Deliver(StoreProduct& product);
  void FailPurchase(StoreProduct& product, PurchaseFailureReason reason);

 private:
  StoreListener* listener_ = nullptr;
  std::map<std::string, std::unique_ptr<StoreProduct>, std::less<>> products_;
};

}  // namespace platform
