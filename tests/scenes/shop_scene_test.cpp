// Gem packs in the real game: the shop lists the content's packs in its order with the local
// store's prices; a purchase credits its gems, is on disk before it is reported and before the
// store hears it delivered; a purchase paid but never confirmed (the process died) is delivered
// at the next start; a cancelled one changes nothing.
#include <gtest/gtest.h>

#include <sstream>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "data/save/save_file.hpp"
#include "data/number_conventions.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/service_slot.hpp"
#include "platform/store/desktop_store.hpp"
#include "platform/store/recording_store.hpp"
#include "scenes/game_scene_run.hpp"
#include "screens/shop/ui_in_app_combo.hpp"
#include "screens/shop/ui_in_app_gems.hpp"
#include "screens/shop/ui_popup_shop.hpp"
#include "services/purchase_manager.hpp"
#include "ui/popups/popup_manager.hpp"

namespace {

using scene_test::GameSceneRun;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// The pack most tests buy: the first gems cell of the shop, worth 100 gems at $0.99, which is
// where the +100 and 0.99 in the expectations below come from.
constexpr const char* kHandful = "com.choptap.gems_handful";

// A prompt that waits for the test's answer.
struct HeldPrompt final : platform::PurchasePrompt {
  // Product ids in the order they were asked for, so a test can tell that a tap got as far as the
  // store's question, and how often.
  std::vector<std::string> asked;
  // Each Ask replaces the one before, and there is nothing to call until the first Ask: start a
  // purchase before answering. True pays, false cancels.
  Answer answer;
  void Ask(const std::string& productId, const std::string&, Answer a) override {
    asked.push_back(productId);
    answer = std::move(a);
  }
};

struct Event {
  std::string name;
  Parameters parameters;
  // Filled in by ShopScene's recorder hook; PurchaseRules leaves it at -1.
  double gemsOnDisk = -1;  // the saved file's gems when the event was sent
};

// The analytics service's events as the recorder logs them, e.g. "analytics buy_any_inapp
// price=0.99 currency=USD"; the attribution's lines are left to the tests that read the log.
std::optional<Event> AnalyticsEvent(const std::string& line) {
  std::istringstream words(line);
  std::string service, word;
  Event event;
  // Both words must be there, so an empty line gives nothing either. "attribution buy_any_inapp
  // 0.99 USD" reads well but belongs to the other service and is dropped here.
  if (!(words >> service >> event.name) || service != "analytics") return std::nullopt;
  while (words >> word) {
    // Splits at the first '=': "price=0.99" becomes {"price", "0.99"}. A word without one becomes
    // a key with an empty value, since substr(0, npos) takes the whole word. Words end at white
    // space, so a value holding a space would be cut there.
    const size_t equals = word.find('=');
    event.parameters.push_back({word.substr(0, equals), equals == std::string::npos ? "" : word.substr(equals + 1)});
  }
  return event;
}

// Reads the file afresh on each call, so it shows what a restarted game would find, not what the
// running game holds in memory. A file that is missing or does not decode gives a default SaveData
// instead of an error.
game::SaveData SaveOnDisk(const std::filesystem::path& folder) {
  std::ifstream in(folder / game::Config::savedata_file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return game::DecodeSave(bytes).value_or(game::SaveData{});
}

// The local store, held by the test so that it outlives a run the way the phone's store outlives
// the app; its pending orders live in the run's data folder.
class ShopScene : public ::testing::Test {
 protected:
  // Called once it starts the game; called again with a Resume it plays a restart over the same
  // data folder. The old run goes first, while its store is still in the slot, then the slot's
  // scope, which refers to the store, and the store last.
  void Start(std::optional<GameSceneRun::Resume> resume = std::nullopt) {
    run.reset();
    slot.reset();
    store.reset();
    // The store's folder is only known once the run made its data folder, so the store comes
    // after the start-up and the purchaser is initialised again by hand.
    run = std::make_unique<GameSceneRun>(engine::SystemLanguage::English, std::move(resume));
    ASSERT_TRUE(run->started);
    // The folder has to survive the run's end: the next Start resumes from it, with the save and
    // the store's pending orders inside. TearDown removes it in the run's place.
    run->keepFolder = true;
    // A new object over the same folder, so orders left pending by the previous store are found
    // again.
    store = std::make_unique<platform::DesktopStore>(run->folder / "store");
    store->SetPrompt(&prompt);
    slot = std::make_unique<platform::ServiceSlot<platform::Store>::Scope>(*store);
    game::PurchaseManager::Instance->InitializePurchasing();
    // The store hands its orders over in later frames, so a paid order left from the run before is
    // delivered within these steps, before Start returns.
    run->runner->Step(2);
    // Hooked up last, so the first start's own events stay out of the list and tests can count
    // from zero. On a second Start the hook from the first is still in place while the new run is
    // being built, when run is null.
    recorder.onCall = [this](const std::string& line) {
      if (std::optional<Event> event = AnalyticsEvent(line)) {
        // Reading the file while the event is being sent is what proves the order: had the save
        // come after the report, the old amount would be recorded here.
        if (run) event->gemsOnDisk = SaveOnDisk(run->folder).hardAmount;  // none while a run starts
        events.push_back(*event);
      }
    };
  }
  void TearDown() override {
    // Copied before the reset because the path belongs to the run. It stays empty when no run was
    // made, and then there is nothing to remove.
    const std::filesystem::path folder = run ? run->folder : std::filesystem::path();
    run.reset();
    slot.reset();
    store.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // Looked up anew on each call because a Start replaces the whole scene; do not keep the
  // reference across one.
  game::UIPopupShop& Shop() const { return *game::PopupManager::Instance->shopPopup.get(); }
  void OpenShop() {
    ASSERT_TRUE(run->runner->Click("TopShopButton"));
    run->runner->StepSeconds(0.5);
    ASSERT_TRUE(Shop().gameObject().activeSelf());
  }
  // Cells are counted in the order the shop lists them. Null past the end, or when the child there
  // is not a gems cell.
  game::UIInAppGems* GemsCell(size_t index) const {
    engine::GameObject* list = Shop().gemsContainer.get();
    return index < list->childCount() ? list->child(index)->GetComponent<game::UIInAppGems>() : nullptr;
  }
  // The store's own file as raw text, empty when there is no such file. Tests just search it for a
  // product id: present means paid but not confirmed, absent means confirmed or never paid.
  std::string PendingOrders() const {
    std::ifstream in(store->PendingFile());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Declared before the store, which keeps a pointer to it, so that it is destroyed after the
  // store.
  HeldPrompt prompt;
  // One recorder stands in both slots, so its call list holds the lines of both services in the
  // order they were sent and their order can be compared. It must be declared before the two
  // scopes that refer to it.
  platform::RecordingAnalytics recorder;
  platform::ServiceSlot<platform::AnalyticsService>::Scope analyticsSlot{recorder};
  platform::ServiceSlot<platform::AttributionService>::Scope attributionSlot{recorder};
  std::unique_ptr<GameSceneRun> run;
  std::unique_ptr<platform::DesktopStore> store;
  std::unique_ptr<platform::ServiceSlot<platform::Store>::Scope> slot;
  std::vector<Event> events;
};

TEST_F(ShopScene, ListsThePacksInTheContentsOrderWithTheirPricesOnEveryOpening) {
  Start();
  run->save().hardAmount = 1234567;
  // The second opening would show cells added on top of the old ones: the counts must again be one
  // combo and four gems cells.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    OpenShop();
    EXPECT_EQ(Shop().textSkips->text(), "1 234 567");
    ASSERT_EQ(Shop().comboContainer->childCount(), 1u);
    auto* combo = Shop().comboContainer->child(0)->GetComponent<game::UIInAppCombo>();
    EXPECT_EQ(combo->titleText->text(), "<bounce>Lumberjack Starter Pack</bounce>");
    EXPECT_EQ(combo->gemsAmountText->text(), "1 500");
    EXPECT_EQ(combo->priceText->text(), "$49.99");  // the fifth registered product's tier
    struct Cell {
      std::string title, gems, price;
    };
    const std::vector<Cell> expected = {{"Handful of Gems", "100", "$0.99"},
                                        {"Pouch of Gems", "550", "$4.99"},
                                        {"Chest of Gems", "1 200", "$9.99"},
                                        {"Mountain of Gems", "2 600", "$19.99"}};
    ASSERT_EQ(Shop().gemsContainer->childCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(GemsCell(i)->amountText->text(), expected[i].title);
      EXPECT_EQ(GemsCell(i)->gemsAmountText->text(), expected[i].gems);
      EXPECT_EQ(GemsCell(i)->priceText->text(), expected[i].price);
      EXPECT_TRUE(GemsCell(i)->icon->sprite);
    }
    Shop().Close();
    run->runner->StepSeconds(1);
  }
}

// A double tap on the cross closes with one sound, and the next opening closes again.
TEST_F(ShopScene, ASecondCloseWhileClosingSoundsNoSecondTime) {
  Start();
  const auto pops = [this] {
    return std::count(run->audio.posted.begin(), run->audio.posted.end(),
                      platform::PostedSound{"UI_pop_up", "ShopPopup"});
  };
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    OpenShop();
    // Counted after the opening, so that a sound posted by the opening itself is not taken for one
    // of the closing.
    const auto before = pops();
    ASSERT_TRUE(run->runner->Click("ShopCloseButton"));
    // Two frames are too few for the closing to end, so the second tap still finds the cross and
    // lands while the popup is on its way out.
    run->runner->Step(2);
    ASSERT_TRUE(run->runner->Click("ShopCloseButton"));
    run->runner->StepSeconds(1);
    EXPECT_FALSE(Shop().gameObject().activeSelf());
    EXPECT_EQ(pops(), before + 1);
  }
}

TEST_F(ShopScene, ASpecialPackIsAComboCellAndAPlainPackWithoutGemsHasNone) {
  Start();
  // This is the live table the shop reads, so it is changed before the shop opens. In each entry
  // the first value is the gems and the last one marks a special pack.
  auto& packs = *game::DataManager::Instance->gameData->gameData->inapps;
  // The special pack gets its combo cell in spite of 0 gems, the plain one with 0 gems gets no
  // cell, and the plain one with 100 gets a gems cell: one child in each container.
  packs = {{"special.free", {0, "inapp.starter_pack", "", "gems_chest", true}},
           {"plain.empty", {0, "inapp.gems_pouch", "", "gems_2", false}},
           {kHandful, {100, "inapp.gems_handful", "", "gems_1", false}}};
  OpenShop();
  EXPECT_EQ(Shop().comboContainer->childCount(), 1u);
  ASSERT_EQ(Shop().gemsContainer->childCount(), 1u);
  EXPECT_EQ(GemsCell(0)->amountText->text(), "Handful of Gems");
}

TEST_F(ShopScene, APurchaseIsCreditedSavedAndThenReported) {
  Start();
  OpenShop();
  const double gems = run->save().hardAmount;
  GemsCell(0)->OnClick();
  // Must hold before going on, because the answer called next exists only after the prompt was
  // asked.
  ASSERT_EQ(prompt.asked, std::vector<std::string>{kHandful});
  prompt.answer(true);
  // Answering only marks the order as paid; the purchaser receives it in a following frame.
  run->runner->Step(2);

  EXPECT_DOUBLE_EQ(run->save().hardAmount, gems + 100);
  EXPECT_EQ(Shop().textSkips->text(), game::ShopAmount(gems + 100));
  EXPECT_EQ(run->save().inApps, std::vector<std::string>{kHandful});
  // Compared as text because the total is a decimal: 0.99 is kept exactly, where a double would
  // only come near it.
  EXPECT_EQ(run->save().totalInApps.ToString(), "0.99");
  EXPECT_EQ(run->save().inappCurrency, "USD");
  const game::SaveData onDisk = SaveOnDisk(run->folder);
  EXPECT_DOUBLE_EQ(onDisk.hardAmount, gems + 100);
  EXPECT_EQ(onDisk.inApps, std::vector<std::string>{kHandful});

  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, std::string("inapp_") + kHandful);
  EXPECT_EQ(events[1].name, "buy_any_inapp");
  EXPECT_EQ(events[1].parameters, (Parameters{{"price", "0.99"}, {"currency", "USD"}}));
  // The amount on disk at the moment of the report already includes the 100 gems.
  EXPECT_DOUBLE_EQ(events[1].gemsOnDisk, gems + 100);
  // The attribution service hears the order's record and the running total after the analytics.
  const std::vector<std::string>& log = recorder.calls;
  // Position of the line's first appearance, or the log's length when it is not there, so a line
  // expected to come first fails the comparison if it is missing.
  const auto at = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
  EXPECT_LT(at(std::string("attribution inapp_") + kHandful), at("analytics buy_any_inapp price=0.99 currency=USD"));
  EXPECT_LT(at("analytics buy_any_inapp price=0.99 currency=USD"), at("attribution buy_any_inapp 0.99 USD"));
  // rfind with position 0 matches only at the start of the line, which makes it a prefix test; the
  // rest of the record is not compared.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("attribution purchase ", 0) == 0; }), 1);
  EXPECT_EQ(PendingOrders().find(kHandful), std::string::npos) << "delivery confirmed to the store";
}

TEST_F(ShopScene, APaidPurchaseTheProcessNeverDeliveredIsDeliveredAtTheNextStart) {
  Start();
  const double gems = run->save().hardAmount;
  game::PurchaseManager::Instance->Buy(kHandful);
  prompt.answer(true);  // paid; the process dies before the next frame hands it over
  // Copied because the next Start destroys the run that owns the path.
  const std::filesystem::path folder = run->folder;
  // The paid order is in the store's file before anything was delivered; this is all that the next
  // start has to go by.
  EXPECT_NE(PendingOrders().find(kHandful), std::string::npos);

  Start(GameSceneRun::Resume{folder, 60});
  EXPECT_DOUBLE_EQ(run->save().hardAmount, gems + 100);
  EXPECT_EQ(run->save().inApps, std::vector<std::string>{kHandful});
  EXPECT_DOUBLE_EQ(SaveOnDisk(folder).hardAmount, gems + 100);
  EXPECT_EQ(PendingOrders().find(kHandful), std::string::npos);

  // A third start over the same folder: the confirmation took the order out of the pending file,
  // so there is nothing left to hand over and the gems stay at +100.
  Start(GameSceneRun::Resume{folder, 120});
  EXPECT_DOUBLE_EQ(run->save().hardAmount, gems + 100) << "delivered once only";
}

TEST_F(ShopScene, ACancelledPurchaseChangesNothing) {
  Start();
  const double gems = run->save().hardAmount;
  game::PurchaseManager::Instance->Buy(kHandful);
  prompt.answer(false);
  // Frames in which a wrongly kept order would be handed over, so that the checks below do not
  // pass merely by looking too early.
  run->runner->Step(3);
  EXPECT_DOUBLE_EQ(run->save().hardAmount, gems);
  EXPECT_TRUE(run->save().inApps.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(PendingOrders().find(kHandful), std::string::npos);
}

// The purchaser's rules against a store the test drives.
class PurchaseRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.started);
    recorder.onCall = [this](const std::string& line) {
      if (std::optional<Event> event = AnalyticsEvent(line)) events.push_back(*event);
    };
    // The run started before this fixture's store was in the slot, so the purchaser is asked
    // again. The request stays open until a test calls AnswerInitialization or FailInitialization,
    // which lets tests look at the time before it.
    game::PurchaseManager::Instance->InitializePurchasing();
  }
  // The conventions are shared by the whole process, and one test switches them to German; put
  // back here, they are restored even when that test fails half-way.
  void TearDown() override { game::NumberConventions::SetCurrent(game::NumberConventions::English()); }
  game::PurchaseManager& Purchaser() const { return *game::PurchaseManager::Instance; }

  platform::RecordingAnalytics recorder;
  platform::ServiceSlot<platform::AnalyticsService>::Scope analyticsSlot{recorder};
  platform::ServiceSlot<platform::AttributionService>::Scope attributionSlot{recorder};
  GameSceneRun run;
  // Declared after the run and so destroyed before it, with the slot's scope going before both.
  platform::RecordingStore store;
  platform::ServiceSlot<platform::Store>::Scope slot{store};
  std::vector<Event> events;
};

TEST_F(PurchaseRules, BuyStartsAPurchaseOnlyForAnAvailableProductOfAnInitialisedStore) {
  store.SetProduct(kHandful, "0.99", "USD", "$0.99");
  // Listed by the store but not for sale, unlike "unknown.pack" below, which the store does not
  // know at all. Neither may start a purchase.
  store.SetProduct("com.choptap.gems_pouch", "4.99", "USD", "$4.99").availableToPurchase = false;
  Purchaser().Buy(kHandful);
  EXPECT_TRUE(store.purchasesStarted.empty()) << "before initialisation";
  EXPECT_EQ(game::PurchaseManager::PriceText(kHandful), "");
  store.AnswerInitialization();
  Purchaser().Buy("com.choptap.gems_pouch");
  Purchaser().Buy("unknown.pack");
  Purchaser().Buy(kHandful);
  EXPECT_EQ(store.purchasesStarted, std::vector<std::string>{kHandful});
  EXPECT_EQ(game::PurchaseManager::PriceText(kHandful), "$0.99");
  EXPECT_EQ(game::PurchaseManager::PriceText("unknown.pack"), "");
}

TEST_F(PurchaseRules, AContentWithoutAProductTableRegistersNothing) {
  ASSERT_EQ(store.initializations.size(), 1u);
  EXPECT_EQ(store.initializations[0].size(), 5u);
  // Drops the table itself, which is different from an empty one: the purchaser has to cope with
  // the null and register an empty list.
  game::DataManager::Instance->gameData->gameData->inapps.reset();
  Purchaser().InitializePurchasing();  // not yet answered: asked again
  ASSERT_EQ(store.initializations.size(), 2u);
  EXPECT_TRUE(store.initializations[1].empty());
  store.AnswerInitialization();
  Purchaser().InitializePurchasing();
  EXPECT_EQ(store.initializations.size(), 2u) << "an initialised store is not asked again";
}

TEST_F(PurchaseRules, InitialisationFailuresAreLoggedWithTheirReason) {
  store.FailInitialization(platform::InitFailureReason::PurchasingUnavailable, std::string("offline"));
  // Without details the message ends after the reason, with no empty "More details" part, as the
  // last check shows.
  store.FailInitialization(platform::InitFailureReason::AppNotKnown, std::nullopt);
  EXPECT_TRUE(run.log.Contains("Purchasing failed to initialize. Reason: PurchasingUnavailable. More details: offline"));
  EXPECT_TRUE(run.log.Contains("Purchasing failed to initialize. Reason: AppNotKnown."));
  EXPECT_FALSE(run.log.Contains("AppNotKnown. More details"));
}

TEST_F(PurchaseRules, PurchasesAddUpAcrossCurrenciesAndPacksTheContentLacksGiveNoGems) {
  store.SetProduct(kHandful, "0.99", "EUR", "0,99 €");
  store.SetProduct("com.choptap.gems_mountain", "19.99", "USD", "$19.99");
  store.SetProduct("retired.pack", "2.49", "USD", "$2.49");
  store.AnswerInitialization();
  const double gems = run.save().hardAmount;
  // A decimal comma for shown numbers. It reaches the reported price, "21,97", but not the total's
  // ToString, which keeps its point.
  game::NumberConventions::SetCurrent(game::NumberConventions::ForLocale("de_DE"));
  struct Case {
    std::string id;
    double gemsAfter;
    std::string totalAfter;
    // Events so far, not per case: a pack the content knows adds two, its own and buy_any_inapp,
    // while an unknown one adds only its own, hence 2, 4, 5, 7.
    size_t eventsAfter;
  };
  // Gems add up to 100, then 100 + 2600 = 2700, unchanged by the retired pack, then 2800. Prices
  // are added as bare numbers without conversion: 0.99 EUR + 19.99 USD = 20.98, the retired 2.49
  // is left out, and another 0.99 makes 21.97.
  const Case cases[] = {
      {kHandful, gems + 100, "0.99", 2},
      {"com.choptap.gems_mountain", gems + 2700, "20.98", 4},
      {"retired.pack", gems + 2700, "20.98", 5},  // recorded and reported, nothing booked
      {kHandful, gems + 2800, "21.97", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(store.Deliver(*store.WithID(c.id)), platform::PurchaseResult::Complete);
    EXPECT_DOUBLE_EQ(run.save().hardAmount, c.gemsAfter);
    EXPECT_EQ(run.save().totalInApps.ToString(), c.totalAfter);
    EXPECT_EQ(events.size(), c.eventsAfter);
  }
  // The list keeps repeats and also the pack that gave nothing, in the order of delivery.
  EXPECT_EQ(run.save().inApps,
            (std::vector<std::string>{kHandful, "com.choptap.gems_mountain", "retired.pack", kHandful}));
  EXPECT_EQ(run.save().inappCurrency, "EUR");
  EXPECT_EQ(events.back().parameters, (Parameters{{"price", "21,97"}, {"currency", "EUR"}}));
  // The first two purchases sent events 0 to 3, so index 4 is the single event of the retired
  // pack.
  EXPECT_EQ(events[4].name, "inapp_retired.pack");
}

TEST_F(PurchaseRules, APurchasedProductTheStoreDoesNotListIsBookedWithItsOwnDetails) {
  store.AnswerInitialization();
  // Never given to SetProduct, so price and currency can only come from the product handed over.
  // The 550 gems still come from the content, by id.
  platform::StoreProduct unlisted{"com.choptap.gems_pouch", true, "t-1", {"4,99 €", *platform::nrbf::Decimal::Parse("4.99"), "EUR"}};
  const double gems = run.save().hardAmount;
  EXPECT_EQ(store.Deliver(unlisted), platform::PurchaseResult::Complete);
  EXPECT_DOUBLE_EQ(run.save().hardAmount, gems + 550);
  EXPECT_EQ(run.save().totalInApps.ToString(), "4.99");
  EXPECT_EQ(run.save().inappCurrency, "EUR");
}

TEST_F(PurchaseRules, ThePurchaseOrderIsFoundByItsCartElseByTransactionId) {
  platform::StoreProduct& product = store.SetProduct(kHandful, "0.99", "USD", "$0.99");
  // A copy with the same id but another address. An order with this one in its cart must not be
  // taken for the product's, so carts are matched by object and not by id.
  platform::StoreProduct other = product;
  EXPECT_FALSE(game::PurchaseManager::FindPurchaseOrder(product));
  store.orders = {{{&other}, std::nullopt}, {{}, std::nullopt}, {{}, std::string("t-7")}, {{&product}, std::string("t-9")}};
  EXPECT_EQ(game::PurchaseManager::FindPurchaseOrder(product)->transactionId, "t-9") << "its own cart first";
  // Left are the copy's order, an empty one and t-7. The product has no transaction id yet, and
  // that must not match the orders that have none either.
  store.orders.pop_back();
  EXPECT_FALSE(game::PurchaseManager::FindPurchaseOrder(product)) << "no transaction id yet";
  product.transactionId = "t-7";
  EXPECT_EQ(game::PurchaseManager::FindPurchaseOrder(product)->transactionId, "t-7");
}

// An order handed over again (the confirmation never reached the store's file) is booked only when
// the save in use lacks the booking its note describes.
TEST_F(PurchaseRules, AnOrderHandedOverAgainIsBookedOnceByItsDeliveryNote) {
  platform::StoreProduct& product = store.SetProduct(kHandful, "0.99", "USD", "$0.99");
  store.AnswerInitialization();
  const double gems = run.save().hardAmount;
  product.transactionId = "t-1";
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Complete);
  // Notes are kept under the transaction id, so a second purchase of the same pack gets a note of
  // its own.
  ASSERT_EQ(store.notes.count("t-1"), 1u) << "the note is left before the booking";
  // Complete again although nothing is booked, so that the store can let go of the order instead
  // of handing it over for ever.
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Complete) << "handed over again";
  EXPECT_TRUE(run.log.Contains("The purchase t-1 of com.choptap.gems_handful was booked before"));
  EXPECT_DOUBLE_EQ(run.save().hardAmount, gems + 100);
  EXPECT_EQ(run.save().inApps, std::vector<std::string>{kHandful});
  EXPECT_EQ(events.size(), 2u) << "reported once";

  // A note left just before a death that came before the save: the booking is done now, once.
  product.transactionId = "t-2";
  // The note describes the save with one purchase in it, and no second one has followed. The first
  // delivery therefore finds the note but no booking and adds 100 gems; the second finds the
  // booking and adds none, giving 200 in all.
  store.notes["t-2"] = game::PurchaseManager::DeliveryNoteFor(run.save());
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Complete);
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Complete);
  EXPECT_DOUBLE_EQ(run.save().hardAmount, gems + 200);
  EXPECT_EQ(SaveOnDisk(run.folder).inApps, (std::vector<std::string>{kHandful, kHandful}));
}

// Nothing is booked that the store or the save could not keep, and what was booked in memory
// without reaching the save is not booked twice.
TEST_F(PurchaseRules, APurchaseIsConfirmedOnlyOnceItsNoteAndItsSaveAreOnDisk) {
  platform::StoreProduct& product = store.SetProduct(kHandful, "0.99", "USD", "$0.99");
  store.AnswerInitialization();
  const double gems = run.save().hardAmount;
  product.transactionId = "t-1";
  // With no note kept, a later hand-over could not tell whether the order was booked, so the
  // purchase must stop before it touches the save.
  store.keepsNotes = false;
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Pending);
  EXPECT_DOUBLE_EQ(run.save().hardAmount, gems);
  EXPECT_TRUE(run.save().inApps.empty());
  EXPECT_TRUE(events.empty());

  store.keepsNotes = true;
  const std::filesystem::path save = run.folder / game::Config::savedata_file;
  std::filesystem::remove(save);
  // A folder that is not empty, standing at the save's own path, makes the write fail while the
  // game runs on.
  std::filesystem::create_directories(save / "in the way");  // the save cannot be replaced
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Pending);
  EXPECT_DOUBLE_EQ(run.save().hardAmount, gems + 100) << "booked in memory";
  EXPECT_TRUE(run.log.Contains("is booked but not yet saved"));
  // The note and the save in memory now show the booking, so this try only has to save again. It
  // fails in the same way, and the gems are not added a second time.
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Pending) << "still not saved";
  std::filesystem::remove_all(save);
  // With the path free again the same retry reaches the disk, and only now is the order confirmed,
  // still with 100 gems in all.
  EXPECT_EQ(store.Deliver(product), platform::PurchaseResult::Complete);
  EXPECT_DOUBLE_EQ(run.save().hardAmount, gems + 100);
  EXPECT_EQ(SaveOnDisk(run.folder).inApps, std::vector<std::string>{kHandful});
}

// What a record shows of a booking made under a note: every record saved after it descends from
// the booked one, every record saved before it lacks it, another player's never holds it.
TEST(PurchaseNotes, ARecordHoldsABookingExactlyWhenItDescendsFromTheBookedRecord) {
  game::SaveData before;
  before.userId = "PLAYER-A";
  before.timeTotal = 100;
  before.inApps = {"a"};
  // Taken before the booking, it holds the player, the play time 100 and the number of purchases,
  // 1. The booked product is therefore expected at index 1 of the list.
  const std::string note = game::PurchaseManager::DeliveryNoteFor(before);
  struct Case {
    const char* what;
    std::string player;
    float playTime;
    std::vector<std::string> inApps;
    bool booked;
  };
  // Another player's record never counts. With more play time than the note's 100 the record comes
  // after the booking, even if a reset emptied its list; with less it comes before. At exactly 100
  // the list decides: index 1 must hold "p", so {"a", "p"} is booked while {"a"} and {"a", "q"}
  // are not.
  const Case cases[] = {
      {"the save written with the booking", "PLAYER-A", 100, {"a", "p"}, true},
      {"a later save", "PLAYER-A", 160, {"a", "p", "q"}, true},
      {"a later save after a reset", "PLAYER-A", 160, {}, true},
      {"the save before the booking", "PLAYER-A", 100, {"a"}, false},
      {"an older save", "PLAYER-A", 40, {"a", "p"}, false},
      {"another product at the place", "PLAYER-A", 100, {"a", "q"}, false},
      {"another player's record", "PLAYER-B", 5000, {"a", "p"}, false},
  };
  for (const Case& c : cases) {
    game::SaveData save;
    save.userId = c.player;
    save.timeTotal = c.playTime;
    save.inApps = c.inApps;
    EXPECT_EQ(game::PurchaseManager::IsBookedIn(save, "p", note), c.booked) << c.what;
  }
  // Notes that are empty, cut short, not an object, of a wrong type or with a negative count. Each
  // must read as not booked, without throwing, even though the record does hold "a".
  for (const char* bad : {"", "{", "null", "[]", R"({"player": 1, "playTime": 100, "inApps": 2})",
                          R"({"player": "PLAYER-A", "playTime": "100", "inApps": 2})",
                          R"({"player": "PLAYER-A", "playTime": 100, "inApps": -2})"})
    EXPECT_FALSE(game::PurchaseManager::IsBookedIn(before, "a", bad)) << bad << ": booked again rather than lost";
}

}  // namespace
