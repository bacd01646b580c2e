#include "platform/store/pending_orders.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

constexpr std::string_view kLocalPrefix = "local-";
// Far more orders than a player makes, and far from the end of a long.
constexpr long kMaxOrderNumber = 1'000'000'000'000L;

// The number n of an order id "local-<n>", if it is one.
std::optional<long> OrderNumber(std::string_view id) {
  if (!id.starts_with(kLocalPrefix)) return std::nullopt;
  id.remove_prefix(kLocalPrefix.size());
  long n = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), n);
  if (error != std::errc() || end != id.data() + id.size() || n < 1 || n >= kMaxOrderNumber) return std::nullopt;
  return n;
}

// A whole number from 1 to below kMaxOrderNumber.
std::optional<long> OrderCount(const json& value) {
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    if (n >= 1 && n < uint64_t(kMaxOrderNumber)) return long(n);
  } else if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n >= 1 && n < kMaxOrderNumber) return long(n);
  }
  return std::nullopt;
}

// A member that must be a non-empty text; empty when it is not one.
std::string TextMember(const json& entry, const char* key) {
  const auto member = entry.find(key);
  return member != entry.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

std::string LocalTransactionId(long n) { return std::string(kLocalPrefix) + std::to_string(n); }

PendingOrders ReadPendingOrders(std::string_view text) {
  PendingOrders read;
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) {
    read.problems.push_back(j.is_discarded() ? "it is not JSON" : "it is not a JSON object");
    return read;
  }
  if (const auto next = j.find("nextOrder"); next != j.end()) {
    if (const std::optional<long> n = OrderCount(*next)) read.nextOrder = *n;
    else
      read.problems.push_back("its next order number is not a whole number from 1 to 10^12");
  }
  const auto list = j.find("pending");
  if (list == j.end()) return read;
  if (!list->is_array()) {
    read.problems.push_back("its pending orders are not a list");
    return read;
  }
  size_t position = 0;
  for (const json& entry : *list) {
    ++position;
    PendingOrder order;
    if (entry.is_object()) {
      order.productId = TextMember(entry, "product");
      order.transactionId = TextMember(entry, "transaction");
      if (const auto note = entry.find("delivery"); note != entry.end() && note->is_string())
        order.deliveryNote = note->get<std::string>();
    }
    if (order.productId.empty() || order.transactionId.empty()) {
      read.problems.push_back("its order " + std::to_string(position) +
                              " lacks a product or a transaction id as text and is left out");
      continue;
    }
    // The same transaction twice is one order, delivered once; a note of either is kept.
    auto same = std::find_if(read.orders.begin(), read.orders.end(),
                             [&](const PendingOrder& o) { return o.transactionId == order.transactionId; });
    if (same != read.orders.end()) {
      if (!same->deliveryNote) same->deliveryNote = std::move(order.deliveryNote);
      read.problems.push_back("its order " + std::to_string(position) + " repeats the transaction " +
                              order.transactionId + " and is taken as the same order");
      continue;
    }
    // A new order never takes the id of one still listed.
    if (const std::optional<long> n = OrderNumber(order.transactionId)) read.nextOrder = std::max(read.nextOrder, *n + 1);
    read.orders.push_back(std::move(order));
  }
  return read;
}

std::string WritePendingOrders(long nextOrder, const std::vector<PendingOrder>& orders) {
  json list = json::array();
  for (const PendingOrder& order : orders) {
    json entry = {{"product", order.productId}, {"transaction", order.transactionId}};
    if (order.deliveryNote) entry["delivery"] = *order.deliveryNote;
    list.push_back(std::move(entry));
  }
  return json{{"nextOrder", nextOrder}, {"pending", list}}.dump(1, ' ', false, json::error_handler_t::replace);
}

}  // namespace platform
