// The desktop store on its own (no engine, so it answers at once): its prices, the offline
// switch, and the pending orders' file across restarts, also when the file is damaged.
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
  // Set this before Initialize, since orders left pending by an earlier run are handed over during
  // that call.
  PurchaseResult result = PurchaseResult::Complete;
  platform::StoreController* controller = nullptr;
  std::vector<std::string> failures, delivered;
  void OnInitialized(platform::StoreController& c) override { controller = &c; }
  void OnInitializeFailed(platform::InitFailureReason reason, const std::optional<std::string>& message) override {
    failures.push_back(std::string(platform::ReasonName(reason)) + "/" + message.value_or(""));
  }
  // Notes the product and its order id, such as "a local-1", before answering. The answer decides
  // the order's fate: Pending keeps it for the next start, Complete settles it.
  PurchaseResult ProcessPurchase(platform::StoreProduct& p) override {
    delivered.push_back(p.definitionId + " " + p.transactionId);
    return result;
  }
  void OnPurchaseFailed(platform::StoreProduct&, platform::PurchaseFailureReason) override {}
};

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

TEST_F(DesktopStoreTest, ADamagedPendingFileKeepsNoOrdersAndIsWrittenAfresh) {
  fs::create_directories(folder);
  // The JSON breaks off in the middle of an order, as after an interrupted write.
  std::ofstream(folder / "pending_orders.json") << "{\"pending\": [{\"product\": ";
  // The capture has to exist before the store, so that a message from its constructor or from
  // Initialize is caught.
  engine::LogCapture log;
  DesktopStore store(folder);
  Listener listener;
  listener.result = PurchaseResult::Pending;
  store.Initialize(listener, ids);
  EXPECT_TRUE(listener.delivered.empty());
  EXPECT_TRUE(log.Contains("pending orders are unreadable"));
  store.InitiatePurchase(*store.WithID("c"));
  // The first store is still alive here, so the order must have reached the disk during
  // InitiatePurchase and not in a destructor. Its id is local-1, as nothing could be carried over
  // from the damaged file.
  DesktopStore restarted(folder);
  Listener later;
  restarted.Initialize(later, ids);
  EXPECT_EQ(later.delivered, std::vector<std::string>{"c local-1"});
}

}  // namespace
