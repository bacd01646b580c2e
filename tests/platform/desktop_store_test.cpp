// The desktop store on its own (no engine, so it answers at once): its prices, the offline
// switch, and the pending orders' file across restarts, also when the file is damaged, hostile or
// cannot be written, with the delivery notes the game leaves on its orders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "platform/store/desktop_store.hpp"

namespace {

namespace fs = std::filesystem;
using platform::DesktopStore;
using platform::PurchaseResult;

// Hears the store; answers each purchase with `result`.
struct Listener final : platform::StoreListener {
  PurchaseResult result = PurchaseResult::Complete;
  platform::StoreController* controller = nullptr;
  std::vector<std::string> failures, delivered, purchaseFailures;
  void OnInitialized(platform::StoreController& c) override { controller = &c; }
  void OnInitializeFailed(platform::InitFailureReason reason, const std::optional<std::string>& message) override {
    failures.push_back(std::string(platform::ReasonName(reason)) + "/" + message.value_or(""));
  }
  PurchaseResult ProcessPurchase(platform::StoreProduct& p) override {
    delivered.push_back(p.definitionId + " " + p.transactionId);
    return result;
  }
  void OnPurchaseFailed(platform::StoreProduct& p, platform::PurchaseFailureReason) override {
    purchaseFailures.push_back(p.definitionId);
  }
};

std::string Lines(const engine::LogCapture& log) {
  std::string text;
  for (const auto& entry : log.entries()) text += entry.text + "\n";
  return text;
}

class DesktopStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp clears the folder too, because process ids are reused and a killed run may have left
    // orders behind. The folder is not created here; the test that plants a file does so itself.
    folder = fs::temp_directory_path() / ("choptap-store-" + std::to_string(::getpid()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
  const std::vector<std::string> ids{"a", "b", "c", "d", "e", "f"};
};

TEST_F(DesktopStoreTest, PricesFollowTheRegistrationOrderAndOfflineInitialisationFails) {
  DesktopStore store(folder);
  Listener listener;
  store.Initialize(listener, ids);
  ASSERT_TRUE(listener.controller);
  // The price depends on the position in the registered list, not on the id: "a" is first and
  // costs $0.99, while the fifth and sixth share $49.99.
  const char* texts[] = {"$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$49.99"};
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(store.WithID(ids[i])->metadata.localizedPriceString, texts[i]);
  EXPECT_EQ(store.WithID("b")->metadata.localizedPrice.ToString(), "4.99");
  EXPECT_FALSE(store.WithID("z"));

  // A listener of its own keeps the controller from the first store from hiding a wrong success
  // here.
  DesktopStore offline(folder, true);
  Listener unheard;
  offline.Initialize(unheard, ids);
  EXPECT_FALSE(unheard.controller);
  EXPECT_EQ(unheard.failures, std::vector<std::string>{"PurchasingUnavailable/offline"});
}

TEST_F(DesktopStoreTest, AnUnconfirmedOrderIsHandedOverAgainUntilConfirmedAndOrderIdsGoOn) {
  {
    DesktopStore store(folder);
    Listener listener;
    listener.result = PurchaseResult::Pending;
    store.Initialize(listener, ids);
    store.InitiatePurchase(*store.WithID("a"));
    EXPECT_EQ(listener.delivered, std::vector<std::string>{"a local-1"});
    ASSERT_EQ(store.Orders().size(), 1u);
    // The cart holds pointers to the store's own products, so this compares identity, not equal
    // contents.
    EXPECT_EQ(store.Orders()[0].cart, std::vector<const platform::StoreProduct*>{store.WithID("a")});
  }
  {
    DesktopStore restarted(folder);
    Listener listener;
    // This listener answers Complete by default, so "a" is delivered again within Initialize and
    // settled. The purchase of "b" then gets local-2: the numbering goes on from the earlier run.
    restarted.Initialize(listener, ids);
    restarted.InitiatePurchase(*restarted.WithID("b"));
    EXPECT_EQ(listener.delivered, (std::vector<std::string>{"a local-1", "b local-2"}));
  }
  DesktopStore again(folder);
  Listener listener;
  again.Initialize(listener, ids);
  EXPECT_TRUE(listener.delivered.empty()) << "both were confirmed";
}

// Whatever the file holds, the store starts: what does not fit is left out with a warning, what
// fits is delivered once, and a new order never takes the id of one on file.
TEST_F(DesktopStoreTest, AHostileOrDamagedPendingFileNeverStopsTheStoreAndKeepsWhatFits) {
  struct Case {
    const char* text;
    std::vector<std::string> delivered;  // at the start, then the new purchase of "c"
    const char* warning;                 // empty: none
  };
  const Case cases[] = {
      {R"({"pending": [{"product": )", {"c local-1"}, "is not as written: it is not JSON"},
      {R"([{"product": "a", "transaction": "local-1"}])", {"c local-1"}, "it is not a JSON object"},
      {R"({"nextOrder": "x", "pending": [{"product": "a", "transaction": "local-4"}]})", {"a local-4", "c local-5"},
       "its next order number is not a whole number"},
      {R"({"nextOrder": 18446744073709551615, "pending": []})", {"c local-1"}, "next order number"},
      {R"({"nextOrder": -3.5})", {"c local-1"}, "next order number"},
      {R"({"nextOrder": 9, "pending": [{"product": 5, "transaction": "local-2"}, {"product": "b", "transaction": null},
          {"transaction": "local-3"}, 7, null, {"product": "b", "transaction": "local-8", "extra": [1]}], "more": {}})",
       {"b local-8", "c local-9"}, "its order 1 lacks a product or a transaction id as text and is left out"},
      {R"({"nextOrder": 2, "pending": {"product": "a", "transaction": "local-1"}})", {"c local-2"},
       "its pending orders are not a list"},
      {R"({"pending": [{"product": "a", "transaction": "local-1"}, {"product": "a", "transaction": "local-1"}]})",
       {"a local-1", "c local-2"}, "repeats the transaction local-1 and is taken as the same order"},
      {R"({"nextOrder": 3, "pending": [], "ok": true})", {"c local-3"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "pending_orders.json") << c.text;
    engine::LogCapture log;
    DesktopStore store(folder);
    Listener listener;
    store.Initialize(listener, ids);
    store.InitiatePurchase(*store.WithID("c"));
    EXPECT_EQ(listener.delivered, c.delivered);
    if (*c.warning) EXPECT_TRUE(log.Contains(c.warning)) << Lines(log);
    else EXPECT_FALSE(log.Contains("pending orders")) << Lines(log);
    DesktopStore restarted(folder);
    Listener later;
    restarted.Initialize(later, ids);
    EXPECT_TRUE(later.delivered.empty()) << "all were confirmed";
  }
}

TEST_F(DesktopStoreTest, AnOversizedPendingFileIsIgnoredWithAWord) {
  fs::create_directories(folder);
  std::ofstream(folder / "pending_orders.json") << std::string((1 << 20) + 1, ' ');
  engine::LogCapture log;
  DesktopStore store(folder);
  EXPECT_TRUE(log.Contains("is larger than 1 MiB")) << Lines(log);
}

// A note left on an order is on disk before the store says so, comes back with the order after a
// restart, and goes with the order once its delivery is confirmed.
TEST_F(DesktopStoreTest, DeliveryNotesOutliveTheProcessUntilTheDeliveryIsConfirmed) {
  {
    DesktopStore store(folder);
    Listener listener;
    listener.result = PurchaseResult::Pending;
    store.Initialize(listener, ids);
    store.InitiatePurchase(*store.WithID("a"));
    EXPECT_FALSE(store.DeliveryNote("local-1"));
    EXPECT_TRUE(store.KeepDeliveryNote("local-1", "booked at 3"));
    EXPECT_FALSE(store.KeepDeliveryNote("local-9", "no such order"));
  }
  DesktopStore restarted(folder);
  EXPECT_EQ(restarted.DeliveryNote("local-1"), "booked at 3");
  Listener listener;
  restarted.Initialize(listener, ids);
  EXPECT_EQ(listener.delivered, std::vector<std::string>{"a local-1"});
  EXPECT_FALSE(restarted.DeliveryNote("local-1"));
  EXPECT_FALSE(DesktopStore(folder).DeliveryNote("local-1"));
}

// An order the store cannot put on file is not charged: the purchase fails, nothing is delivered,
// and a file it cannot read is never written over.
TEST_F(DesktopStoreTest, AnOrderThatCannotBeKeptFailsThePurchase) {
  fs::create_directories(folder / "pending_orders.json" / "in the way");  // no rename replaces it
  {
    engine::LogCapture log;
    DesktopStore store(folder);
    Listener listener;
    store.Initialize(listener, ids);
    store.InitiatePurchase(*store.WithID("a"));
    EXPECT_TRUE(listener.delivered.empty());
    EXPECT_EQ(listener.purchaseFailures, std::vector<std::string>{"a"});
    EXPECT_TRUE(log.Contains("could not write its pending orders")) << Lines(log);
    EXPECT_TRUE(log.Contains("the purchase fails and nothing is charged")) << Lines(log);
    EXPECT_TRUE(log.Contains("are no regular file")) << Lines(log);
  }
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_symlink("pending_orders.json", folder / "pending_orders.json");  // a loop: it cannot be opened
  engine::LogCapture log;
  DesktopStore store(folder);
  Listener listener;
  store.Initialize(listener, ids);
  store.InitiatePurchase(*store.WithID("b"));
  EXPECT_EQ(listener.purchaseFailures, std::vector<std::string>{"b"});
  EXPECT_TRUE(log.Contains("cannot be read (cannot open")) << Lines(log);
  EXPECT_TRUE(fs::is_symlink(folder / "pending_orders.json"));
}

}  // namespace
