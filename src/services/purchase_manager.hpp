#pragma once
// Sells the gem packs of the content's product table through the in-app store: registers every pack
// as a consumable once the data is loaded, starts purchases for the shop, and credits a completed
// purchase's gems, books it in the save, writes the save and then reports it, before it confirms the
// delivery to the store; a delivery note left at the store first makes each order booked exactly
// once (see DeliveryNoteFor). Purchases are not checked against any receipt server.
#include <optional>
#include <string>

#include "core/event_listeners.hpp"
#include "data/save/save_data.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "platform/store/store.hpp"

namespace game {

class PurchaseManager : public engine::Component, public platform::StoreListener {
 public:
  static inline engine::Ref<PurchaseManager> Instance;
  // Held once the store is initialised; the shop's cells read prices from it.
  platform::StoreController* m_StoreController = nullptr;

  void InitializePurchasing();
  void Buy(const std::string& productId);

  void OnInitialized(platform::StoreController& controller) override;
  void OnInitializeFailed(platform::InitFailureReason reason, const std::optional<std::string>& message) override;
  platform::PurchaseResult ProcessPurchase(platform::StoreProduct& product) override;
  void OnPurchaseFailed(platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;

  // The store's local price text of a product; empty before the store is initialised and for a
  // product it does not list.
  static std::string PriceText(const std::string& productId);
  // The store order that belongs to a purchased product: by its cart, else by its transaction id.
  static std::optional<platform::StoreOrder> FindPurchaseOrder(const platform::StoreProduct& product);

  // The note left at the store before a purchase is booked into `save`, and whether a record holds
  // the purchase of `productId` booked under that note.
  static std::string DeliveryNoteFor(const SaveData& save);
  static bool IsBookedIn(const SaveData& save, const std::string& productId, const std::string& note);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  EventListeners listeners_{*this};
};

}  // namespace game
