/*
 * Initialize only remembers the listener and logs the ids; no answer comes until the test calls
 * AnswerInitialization or FailInitialization. These two, Deliver and FailPurchase run the listener
 * at once, inside the call. Before Initialize, or after Forget has cleared the listener, they do
 * nothing.
 */
#include "platform/store/recording_store.hpp"

#include <utility>

namespace platform {

StoreProduct& RecordingStore::SetProduct(const std::string& id, const std::string& price, const std::string& currency,
                                         const std::string& priceText) {
  // A known id keeps its object, so pointers from WithID stay valid and its transactionId and
  // availableToPurchase survive the replacement.
  auto& slot = products_[id];
  if (!slot) slot = std::make_unique<StoreProduct>();
  slot->definitionId = id;
  // A price that does not parse becomes a default Decimal.
  slot->metadata = {priceText, nrbf::Decimal::Parse(price).value_or(nrbf::Decimal()), currency};
  return *slot;
}

void RecordingStore::Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) {
  listener_ = &listener;
  initializations.push_back(consumableIds);
}

void RecordingStore::Forget(const StoreListener& listener) {
  // A listener replaced by a later Initialize cannot clear its successor.
  if (listener_ == &listener) listener_ = nullptr;
}

StoreProduct* RecordingStore::WithID(std::string_view id) {
  auto found = products_.find(id);
  return found == products_.end() ? nullptr : found->second.get();
}

bool RecordingStore::KeepDeliveryNote(const std::string& transactionId, const std::string& note) {
  // When refused, an earlier note for the transaction stays.
  if (keepsNotes) notes[transactionId] = note;
  return keepsNotes;
}

std::optional<std::string> RecordingStore::DeliveryNote(const std::string& transactionId) const {
  const auto found = notes.find(transactionId);
  return found == notes.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void RecordingStore::AnswerInitialization() {
  if (listener_) listener_->OnInitialized(*this);
}

void RecordingStore::FailInitialization(InitFailureReason reason, std::optional<std::string> message) {
  if (listener_) listener_->OnInitializeFailed(reason, message);
}

std::optional<PurchaseResult> RecordingStore::Deliver(StoreProduct& product) {
  // An empty result differs from Pending, which is a listener's answer.
  if (!listener_) return std::nullopt;
  return listener_->ProcessPurchase(product);
}

void RecordingStore::FailPurchase(StoreProduct& product, PurchaseFailureReason reason) {
  if (listener_) listener_->OnPurchaseFailed(product, reason);
}

}  // namespace platform
