#pragma once
// The local store of the desktop build: sells the registered products at local prices (the price
// tiers below, in registration order), asks the prompt before each purchase and gives every order an
// id "local-<n>". A purchase that was paid but not yet confirmed delivered is kept in a file in the
// data folder and handed over again after the next initialisation, as a phone store does after the
// app was killed, with the delivery note the game left on it (see StoreController). An order is
// paid once it is in that file: when the file cannot be written the purchase fails. No money moves
// and there are no receipts.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/pending_orders.hpp"
#include "platform/store/purchase_prompt.hpp"
#include "platform/store/store.hpp"

namespace platform {

class DesktopStore final : public Store, public StoreController {
 public:
  // `folder` holds the pending orders' file; with `offline` set every initialisation fails.
  DesktopStore(std::filesystem::path folder, bool offline = false);

  // Without a prompt every purchase is approved.
  void SetPrompt(PurchasePrompt* prompt) { prompt_ = prompt; }

  void Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) override;
  void Forget(const StoreListener& listener) override;
  std::vector<StoreOrder> Orders() const override;

  StoreProduct* WithID(std::string_view id) override;
  void InitiatePurchase(StoreProduct& product) override;
  bool KeepDeliveryNote(const std::string& transactionId, const std::string& note) override;
  std::optional<std::string> DeliveryNote(const std::string& transactionId) const override;

  std::filesystem::path PendingFile() const { return folder_ / "pending_orders.json"; }

 private:
  using Pending = PendingOrder;
  void Approve(const std::string& productId);
  void Deliver(const std::string& transactionId);
  Pending* FindPending(const std::string& transactionId);
  void LoadPending();
  // Replaces the file with the orders in `pending_`; false (logged) when it could not.
  bool WritePending(const char* whatFails) const;

  std::filesystem::path folder_;
  bool offline_;
  PurchasePrompt* prompt_ = nullptr;
  StoreListener* listener_ = nullptr;
  // Stable addresses: the game keeps pointers to the products and the orders' carts refer to them.
  std::map<std::string, std::unique_ptr<StoreProduct>, std::less<>> products_;
  std::vector<Pending> pending_;
  std::vector<Pending> orders_;  // every order of this run, delivered or not
  long nextOrder_ = 1;
  // The file is there but could not be read: it may hold paid orders, so nothing is written over it
  // and no purchase can be made this run.
  bool unreadable_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
