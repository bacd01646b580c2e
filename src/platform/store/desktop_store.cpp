/*
 * Plays a store on the local disk: it prices products, takes purchases, and hands paid orders to a
 * listener until delivery is confirmed. A purchase runs from InitiatePurchase through Approve,
 * which writes the order to the pending file, to Deliver, which takes it off once the listener
 * reports it complete. The constructor loads orders left from an earlier run, and Initialize
 * delivers them again. Listener calls go through Later, and the queued work holds a weak pointer
 * to alive_ so that it does nothing once the store is gone.
 */
#include "platform/store/desktop_store.hpp"

#include <algorithm>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/engine.hpp"
#include "engine/file_io.hpp"
#include "engine/log.hpp"

namespace platform {

namespace {

// The pending orders of a player are a few lines; a larger file is not one this store wrote.
constexpr size_t kMaxPendingFileBytes = size_t(1) << 20;

constexpr const char* kPriceTiers[] = {"0.99", "4.99", "9.99", "19.99", "49.99"};

// Indexes past the table take the last tier: index 1 gives 4.99, index 7 gives 49.99. The same
// text serves as the shown price and as the parsed amount.
ProductMetadata PriceOfTier(size_t index) {
  const char* price = kPriceTiers[std::min(index, std::size(kPriceTiers) - 1)];
  return {std::string("$") + price, nrbf::Decimal::Parse(price).value_or(nrbf::Decimal()), "USD"};
}

// The store answers later, as a phone store does: at the next frame when an engine runs.
void Later(std::function<void()> work) {
  // Without an engine the work runs inside the call, so the listener may be called before
  // Initialize or InitiatePurchase returns.
  if (engine::Engine::exists()) engine::Engine::current().Post(std::move(work));
  else work();
}

}  // namespace

DesktopStore::DesktopStore(std::filesystem::path folder, bool offline)
    : folder_(std::move(folder)), offline_(offline) {
  LoadPending();
}

void DesktopStore::Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) {
  listener_ = &listener;
  for (const std::string& id : consumableIds) {
    // A repeated id keeps its existing product and uses up no price tier, because the tier is the
    // number of products already held.
    if (products_.count(id)) continue;
    auto product = std::make_unique<StoreProduct>();
    product->definitionId = id;
    product->metadata = PriceOfTier(products_.size());
    products_.emplace(id, std::move(product));
  }
  Later([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired() || !listener_) return;
    if (offline_) {
      listener_->OnInitializeFailed(InitFailureReason::PurchasingUnavailable, std::string("offline"));
      return;
    }
    listener_->OnInitialized(*this);
    // Orders paid in an earlier run whose delivery was never confirmed.
    std::vector<std::string> waiting;
    // The ids are copied first because Deliver erases from pending_, which would invalidate a loop
    // over it.
    for (const Pending& order : pending_) waiting.push_back(order.transactionId);
    for (const std::string& id : waiting) Deliver(id);
  });
}

void DesktopStore::Forget(const StoreListener& listener) {
  // A listener that a later Initialize has replaced must not detach its successor.
  if (listener_ == &listener) listener_ = nullptr;
}

std::vector<StoreOrder> DesktopStore::Orders() const {
  std::vector<StoreOrder> orders;
  for (const Pending& order : orders_) {
    auto product = products_.find(order.productId);
    StoreOrder o;
    // An order whose product is not in the catalogue is still listed, with an empty cart.
    if (product != products_.end()) o.cart.push_back(product->second.get());
    o.transactionId = order.transactionId;
    orders.push_back(std::move(o));
  }
  return orders;
}

StoreProduct* DesktopStore::WithID(std::string_view id) {
  auto found = products_.find(id);
  return found == products_.end() ? nullptr : found->second.get();
}

void DesktopStore::InitiatePurchase(StoreProduct& product) {
  const std::string id = product.definitionId;
  // The id is captured by value and the product looked up again later, so the answer does not
  // depend on the caller's reference staying valid.
  auto answer = [this, id, alive = std::weak_ptr<bool>(alive_)](bool buy) {
    if (alive.expired()) return;
    if (buy) {
      Approve(id);
      return;
    }
    Later([this, id, alive] {
      if (alive.expired() || !listener_) return;
      if (StoreProduct* p = WithID(id)) listener_->OnPurchaseFailed(*p, PurchaseFailureReason::UserCancelled);
    });
  };
  if (prompt_) prompt_->Ask(id, product.metadata.localizedPriceString, std::move(answer));
  else answer(true);
}

void DesktopStore::Approve(const std::string& productId) {
  // The number is used up even if the write below fails, so a later order in this run gets a
  // different id.
  const Pending order{productId, LocalTransactionId(nextOrder_++), std::nullopt};
  pending_.push_back(order);
  // Paid once on disk: the order outlives the process until its delivery is confirmed. An order
  // that cannot be kept is not charged.
  if (unreadable_ || !WritePending("the purchase fails and nothing is charged")) {
    // The new order is still the last element, since WritePending only reads the list.
    pending_.pop_back();
    Later([this, productId, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.expired() || !listener_) return;
      if (StoreProduct* p = WithID(productId)) listener_->OnPurchaseFailed(*p, PurchaseFailureReason::Unknown);
    });
    return;
  }
  orders_.push_back(order);
  Later([this, id = order.transactionId, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) Deliver(id);
  });
}

DesktopStore::Pending* DesktopStore::FindPending(const std::string& transactionId) {
  auto found = std::find_if(pending_.begin(), pending_.end(),
                            [&](const Pending& p) { return p.transactionId == transactionId; });
  return found == pending_.end() ? nullptr : &*found;
}

void DesktopStore::Deliver(const std::string& transactionId) {
  // An order is handed over only while pending: two initialisations, or an initialisation and the
  // purchase's own delivery, may both reach it.
  const Pending* order = FindPending(transactionId);
  StoreProduct* product = order ? WithID(order->productId) : nullptr;
  if (!product || !listener_) return;
  // Set before the call, so the listener can read from the product which order it is being given.
  product->transactionId = transactionId;
  // Any other result leaves the order pending and on file, to be offered again by the next
  // Initialize.
  if (listener_->ProcessPurchase(*product) != PurchaseResult::Complete) return;
  // Erased by id, not through the pointer found above, because the listener has run in between and
  // may have changed the list.
  std::erase_if(pending_, [&](const Pending& p) { return p.transactionId == transactionId; });
  // On disk the order keeps its note, from which the next start sees that it was booked.
  WritePending("the order stays on file with its delivery note until a later write");
}

bool DesktopStore::KeepDeliveryNote(const std::string& transactionId, const std::string& note) {
  Pending* order = FindPending(transactionId);
  if (!order || unreadable_) return false;
  // WritePending saves the list as it stands in memory, so the note must be set first. The old one
  // is kept to put back if the write fails, so that DeliveryNote never reports a note that was not
  // saved.
  const std::optional<std::string> previous = order->deliveryNote;
  order->deliveryNote = note;
  if (WritePending("the order is not delivered now and is handed over again at the next start")) return true;
  if (Pending* again = FindPending(transactionId)) again->deliveryNote = previous;
  return false;
}

std::optional<std::string> DesktopStore::DeliveryNote(const std::string& transactionId) const {
  for (const Pending& order : pending_)
    if (order.transactionId == transactionId) return order.deliveryNote;
  return std::nullopt;
}

void DesktopStore::LoadPending() {
  const std::filesystem::path file = PendingFile();
  const engine::FileReadResult read = engine::ReadWholeFile(file, kMaxPendingFileBytes);
  switch (read.status) {
    case engine::FileReadResult::Status::Missing:
      return;
    case engine::FileReadResult::Status::Failed:
      // From here on Approve and KeepDeliveryNote refuse before they write, which leaves the
      // existing file untouched.
      unreadable_ = true;
      engine::Debug::LogWarning("The local store's pending orders cannot be read (" + read.error +
                                "); no purchase can be made this run, so that the orders in it are not written over");
      return;
    case engine::FileReadResult::Status::NotAFile:
      engine::Debug::LogWarning("The local store's pending orders are no regular file (" + file.string() +
                                "); the store starts without orders");
      return;
    case engine::FileReadResult::Status::Read:
      break;
  }
  if (read.tooLarge) {
    engine::Debug::LogWarning("The local store's pending orders file " + file.string() + " is larger than " +
                              std::to_string(kMaxPendingFileBytes >> 20) +
                              " MiB, which no list of this store's orders is; it is ignored and replaced at the next purchase");
    return;
  }
  PendingOrders orders = ReadPendingOrders(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  for (const std::string& problem : orders.problems)
    engine::Debug::LogWarning("The local store's pending orders file " + file.string() + " is not as written: " + problem);
  // Numbering continues from the file, so new orders do not reuse the ids of stored ones.
  nextOrder_ = orders.nextOrder;
  pending_ = std::move(orders.orders);
  // orders_ starts with the loaded orders and then only grows: Deliver removes from pending_
  // alone, so Orders() also lists those completed in this run.
  orders_ = pending_;
}

bool DesktopStore::WritePending(const char* whatFails) const {
  std::error_code ec;
  // The error_code overload does not throw for a folder that cannot be made; success is judged by
  // the write alone.
  std::filesystem::create_directories(folder_, ec);
  const engine::FileWriteResult written = engine::WriteFileAtomically(PendingFile(), WritePendingOrders(nextOrder_, pending_));
  if (!written.ok)
    engine::Debug::LogError("The local store could not write its pending orders (" + written.error + "); " + whatFails);
  return written.ok;
}

}  // namespace platform
