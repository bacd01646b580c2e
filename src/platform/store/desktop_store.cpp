/*
 * Plays the part of a phone store on the local machine. Initialize registers products and later
 * reports to the listener; a purchase passes through the prompt to Approve, which saves the order
 * and schedules Deliver. An order stays in pending_ and in the file until the listener answers
 * Complete, while orders_ keeps it for the whole run. Deferred work holds a weak pointer to alive_
 * and checks it before touching the store, which may be gone by then.
 */
#include "platform/store/desktop_store.hpp"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "platform/games/local_files.hpp"

namespace platform {

namespace {

// The pending orders of a player are a few lines; a larger file is not one this store wrote.
constexpr size_t kMaxPendingFileBytes = size_t(1) << 20;

constexpr const char* kPriceTiers[] = {"0.99", "4.99", "9.99", "19.99", "49.99"};

// Products past the fifth share the last tier: index 7 is cut to 4 and costs $49.99.
ProductMetadata PriceOfTier(size_t index) {
  const char* price = kPriceTiers[std::min(index, std::size(kPriceTiers) - 1)];
  return {std::string("$") + price, nrbf::Decimal::Parse(price).value_or(nrbf::Decimal()), "USD"};
}

// The store answers later, as a phone store does: at the next frame when an engine runs.
void Later(std::function<void()> work) {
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
    // A known id keeps its StoreProduct, so pointers to it stay valid and its price does not
    // change. The number of products so far picks the tier, so the second new id costs $4.99.
    if (products_.count(id)) continue;
    auto product = std::make_unique<StoreProduct>();
    product->definitionId = id;
    product->metadata = PriceOfTier(products_.size());
    products_.emplace(id, std::move(product));
  }
  Later([this, alive = std::weak_ptr<bool>(alive_)] {
    // The order of the tests matters: listener_ belongs to the store and may be read only once the
    // store is known to live.
    if (alive.expired() || !listener_) return;
    if (offline_) {
      listener_->OnInitializeFailed(InitFailureReason::PurchasingUnavailable, std::string("offline"));
      return;
    }
    listener_->OnInitialized(*this);
    // Orders paid in an earlier run whose delivery was never confirmed.
    const std::vector<Pending> waiting = pending_;
    // Walks a copy because Deliver erases confirmed orders from pending_.
    for (const Pending& order : waiting) Deliver(order);
  });
}

void DesktopStore::Forget(const StoreListener& listener) {
  // Only the current listener is cleared, so an older one leaving late does not cut off its
  // successor.
  if (listener_ == &listener) listener_ = nullptr;
}

std::vector<StoreOrder> DesktopStore::Orders() const {
  std::vector<StoreOrder> orders;
  for (const Pending& order : orders_) {
    auto product = products_.find(order.productId);
    StoreOrder o;
    // An order loaded from the file may name a product not registered in this run; it is listed
    // with an empty cart.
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
  // The answer may come frames later, so it carries the id and looks the product up again instead
  // of holding the reference.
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
  // The counter moves on before the file is written: after local-1 the file holds nextOrder 2, and
  // a restart does not reuse the id.
  Pending order{productId, "local-" + std::to_string(nextOrder_++)};
  pending_.push_back(order);
  orders_.push_back(order);
  // Paid from here on: the order outlives the process until its delivery is confirmed.
  WritePending();
  Later([this, order, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) Deliver(order);
  });
}

void DesktopStore::Deliver(const Pending& order) {
  StoreProduct* product = WithID(order.productId);
  // Returning here leaves the order pending, to be tried again after the next successful
  // initialisation.
  if (!product || !listener_) return;
  product->transactionId = order.transactionId;
  if (listener_->ProcessPurchase(*product) != PurchaseResult::Complete) return;
  // Matched by transaction, since several pending orders may be for the same product.
  std::erase_if(pending_, [&](const Pending& p) { return p.transactionId == order.transactionId; });
  WritePending();
}

void DesktopStore::LoadPending() {
  const std::optional<std::string> text = ReadFileBounded(PendingFile(), kMaxPendingFileBytes);
  if (!text) return;
  // With exceptions off, broken text yields a discarded value, which fails the object test below.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    engine::Debug::LogWarning("The local store's pending orders are unreadable; none are kept");
    return;
  }
  nextOrder_ = std::max(1L, j.value("nextOrder", 1L));
  const auto list = j.find("pending");
  if (list == j.end() || !list->is_array()) return;
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) continue;
    Pending order{entry.value("product", ""), entry.value("transaction", "")};
    if (!order.productId.empty() && !order.transactionId.empty()) {
      // Loaded orders enter both lists, so Orders shows them even before they are delivered again.
      pending_.push_back(order);
      orders_.push_back(order);
    }
  }
}

void DesktopStore::WritePending() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Pending& order : pending_) list.push_back({{"product", order.productId}, {"transaction", order.transactionId}});
  const nlohmann::json j = {{"nextOrder", nextOrder_}, {"pending", list}};
  if (!WriteFileAtomically(PendingFile(), j.dump(1)))
    engine::Debug::LogError("The local store cannot write its pending orders");
}

}  // namespace platform
