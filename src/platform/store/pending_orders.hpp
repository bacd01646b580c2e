#pragma once
// The local store's file of orders that were paid and whose delivery is not yet confirmed, with the
// number of the next order: its text read into records and written back. The reader takes any
// text: what does not fit (not JSON, wrong types, missing members, odd shapes) is left out and
// named in `problems`; members it does not know are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PendingOrder {
  std::string productId;
  std::string transactionId;
  // Left by the game before it booked the order (StoreController::KeepDeliveryNote).
  std::optional<std::string> deliveryNote;
};

struct PendingOrders {
  long nextOrder = 1;  // above the number of every order id "local-<n>" listed
  std::vector<PendingOrder> orders;  // one per transaction id, in the file's order
  std::vector<std::string> problems;  // what was left out and why, each a clause for the log
};

// The transaction id of the local store's order number `n`.
std::string LocalTransactionId(long n);

PendingOrders ReadPendingOrders(std::string_view text);
std::string WritePendingOrders(long nextOrder, const std::vector<PendingOrder>& orders);

}  // namespace platform
