// Feeds arbitrary text to the readers of the files the game keeps in its data folder, every reader
// of the table to every input (a reader is added with one line). Beyond never crashing, each
// reader keeps its own promise.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "platform/store/pending_orders.hpp"

namespace {

// The store's orders: each listed once, with both ids, numbered below the next order, and written
// back they read the same, with nothing left to say.
void PendingOrdersFile(std::string_view text) {
  const platform::PendingOrders read = platform::ReadPendingOrders(text);
  if (read.nextOrder < 1) std::abort();
  for (size_t i = 0; i < read.orders.size(); ++i) {
    const platform::PendingOrder& order = read.orders[i];
    if (order.productId.empty() || order.transactionId.empty()) std::abort();
    for (size_t j = 0; j < i; ++j)
      if (read.orders[j].transactionId == order.transactionId) std::abort();
  }
  const platform::PendingOrders again = platform::ReadPendingOrders(platform::WritePendingOrders(read.nextOrder, read.orders));
  if (again.nextOrder != read.nextOrder || again.orders.size() != read.orders.size() || !again.problems.empty()) std::abort();
}

// The cached content: a document exactly when no reason is given.
void ContentCacheFile(std::string_view text) {
  std::string why;
  const bool accepted = game::DataManager::ReadContentCache(text, why).has_value();
  if (accepted != why.empty()) std::abort();
}

struct Reader {
  const char* file;
  void (*read)(std::string_view text);
};

constexpr Reader kReaders[] = {
    {"store/pending_orders.json", PendingOrdersFile},
    {"data.json", ContentCacheFile},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const Reader& reader : kReaders) reader.read(text);
  return 0;
}
