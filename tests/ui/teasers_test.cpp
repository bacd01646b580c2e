// The main screen's offers as the scene builds them: the scheduler's waits and its weighted picks
// (draws scripted), the coin teaser paid once by a gem or an advertisement, the free boost's factor
// while it runs, and content that is missing or odd.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/event_broker.hpp"
#include "engine/random.hpp"
#include "platform/ads/recording_rewarded_ads.hpp"
#include "platform/service_slot.hpp"
#include "scenes/reward_popup_builder.hpp"
#include "scenes/teasers_builder.hpp"
#include "services/ads/ads_manager.hpp"
#include "support/forgehud_rig.hpp"
#include "support/queued_doubles.hpp"
#include "support/tutorial_at_step.hpp"
#include "ui/hud/ads_controller.hpp"
#include "ui/hud/ui_ad_basic.hpp"
#include "ui/hud/ui_boost.hpp"
#include "ui/popups/ui_popup_reward.hpp"

using namespace game;

namespace {

using test_support::QueuedDoubles;

// Float ranges drawn at a scripted share of the way from their low end (the low end once the
// script is out), each range asked for noted.
class ShareRandom final : public engine::RandomSource {
 public:
  // Each float draw uses up one entry, so a script lists shares in the order the code draws them:
  // for a first coin offer, the scheduler's wait, then the coin percentage.
  std::deque<float> shares;
  std::vector<std::pair<float, float>> asked;
  float Range(float min, float max) override {
    asked.emplace_back(min, max);
    float share = 0;
    if (!shares.empty()) share = shares.front(), shares.pop_front();
    // A share of 0.5 over the range 10 to 20 gives 15. Nothing is clamped here, so a negative or
    // empty range reaches the caller as it is.
    return min + share * (max - min);
  }
  int Range(int min, int) override { return min; }
  float value() override { return 0; }
  void InitState(int) override {}
};


// The count is a global because the broker's callback is bound to a plain function, which has no
// object to count in. The Teasers constructor zeroes it, so each table case starts afresh.
int teaserCloses = 0;
void CountTeaserClose() { ++teaserCloses; }

// Builds settings in which only the weights vary. The equal timer bounds make the wait 5 s
// whatever share is drawn. In each boost option the numbers are the factor, its weight among the
// options and its seconds on screen: an income draw of 0.75 lands at 75 of 100, past the first
// option's 70, and picks x3.
AdsSettingsData Settings(float chanceCoins, float chanceIncome, float chanceDamage) {
  AdsSettingsData s;
  s.minTimer = s.maxTimer = 5;
  s.adTimer = 20;
  s.chanceCoins = chanceCoins;
  s.chanceIncome = chanceIncome;
  s.chanceDamage = chanceDamage;
  s.incomeData = std::vector<MultiplierData>{{2, 70, 60}, {3, 30, 30}};
  s.damageData = std::vector<MultiplierData>{{2, 1, 30}};
  s.coinsRewardPercent = std::vector<float>{10, 20};
  s.coinsRewardRecordPercent = std::vector<float>{5, 10};
  return s;
}

// A small scene with the offers built on it, a fresh one per test or table case.
class Teasers {
 public:
  Teasers() {
    // The factory is process-wide, so the previous one is kept and the destructor puts it back.
    // The queue is shared too and may hold leftovers from an earlier case, hence the clearing.
    previousDoubles = engine::SetDoubleSourceFactory([] { return std::make_unique<QueuedDoubles>(); });
    QueuedDoubles::queue.clear();
    auto source = std::make_unique<ShareRandom>();
    // The engine takes ownership of the source in the next line. The raw pointer stays behind so
    // that tests can script shares and read the ranges asked for, and it must not be used after
    // the rig is gone.
    random = source.get();
    rig.engine.SetRandom(std::move(source));
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildTeasers(rig.engine, rig.sceneParts());
      scenes::BuildRewardPopup(rig.engine, rig.sceneParts());
      rig.engine.Create("AdsManager")->AddComponent<AdsManager>();
    }
    scheduler = rig.engine.Find("AdsController")->GetComponent<AdsController>();
    teaser = scheduler->adBasic.get();
    boost = rig.popups->uiBoost.get();
    // Only coins carry weight by default. With 500 coins against a record of 1000 and no gem, a
    // test has to add a gem or a loaded advertisement before a coin offer can appear.
    rig.settings().adSettings = Settings(1, 0, 0);
    rig.save().softAmount = 500;
    rig.save().maxSoftAmount = 1000;
    rig.save().hardAmount = 0;
    teaserCloses = 0;
    EventBroker::RegisterEvent(EventManagerEnum::AD_TEASER_CLOSE, EventBroker::EventCallback<>::Of<&CountTeaserClose>());
  }
  ~Teasers() { engine::SetDoubleSourceFactory(previousDoubles); }

  // What the main screen offers: "coins N", "damage xF", "income xF" or "nothing".
  std::string Offer() const {
    // The coin teaser is looked at first, so a boost that is active at the same time would not
    // show in the result.
    if (teaser->IsActive()) return "coins " + teaser->amount->text();
    if (boost->IsActive())
      return (boost->RewardType() == RewardType::Damage2x ? "damage " + boost->textDamage->text()
                                                           : "income " + boost->textIncome->text());
    return "nothing";
  }
  // Starts the scheduler and lets its first pass (1 s, then the 5-s wait) make its offer.
  std::string FirstOffer() {
    scheduler->StartAdTimer();
    // The extra 0.1 s leaves room for the frames in which the 1-s and 5-s waits are noticed to be
    // over.
    rig.runner.StepSeconds(6.1);
    return Offer();
  }
  bool RewardPopupOpen() const { return rig.popups->rewardPopup.base()->gameObject().activeSelf(); }

  // The advertisements' service, there before the manager the rig makes.
  platform::RecordingRewardedAds ads;
  // Members are destroyed in reverse order, so declaring the service and its slot before the rig
  // also keeps them alive until the rig and its manager are gone.
  platform::ServiceSlot<platform::RewardedAds>::Scope adsSlot{ads};
  forgehud_test::Rig rig;
  engine::DoubleSourceFactory previousDoubles;
  ShareRandom* random = nullptr;
  AdsController* scheduler = nullptr;
  UIAdBasic* teaser = nullptr;
  UIBoost* boost = nullptr;
};

// Each row changes one input of the first pass and names the offer that must follow. In the
// default state half of the 10 to 20 range is 15 percent, and 15 percent of the 1000 record is
// 150; at the record itself the 5 to 10 range gives 10 percent at most, hence 100.
TEST(Teasers, FirstOfferFollowsTheWeightsTheCoinsAndWhatCanPay) {
  struct Case {
    const char* name;
    std::vector<double> weightDraws;  // the pick, then the boost option
    float coinShare = 0;              // of the way through the percent range
    void (*change)(AdsSettingsData&, SaveData&) = nullptr;
    std::string offer;
  };
  const Case cases[] = {
      {"coins from the record, in the range below it", {}, 0.5f, nullptr, "coins 150"},
      {"at the record the record range applies", {}, 1, [](AdsSettingsData&, SaveData& s) { s.softAmount = 1000; },
       "coins 100"},
      {"all weights 0 pick the coins", {}, 0, [](AdsSettingsData& a, SaveData&) { a.chanceCoins = 0; }, "coins 100"},
      {"a half rounds to even, down", {}, 0,
       [](AdsSettingsData& a, SaveData& s) {
         // A record of 1 turns the percentage straight into the amount: 250 percent is 2.5 and
         // shows as 2, while 350 percent in the next row is 3.5 and shows as 4. Plain rounding up
         // of halves would give 3 in the first row.
         s.softAmount = 0, s.maxSoftAmount = 1;
         a.coinsRewardPercent = std::vector<float>{250, 250};
       },
       "coins 2"},
      {"a half rounds to even, up", {}, 0,
       [](AdsSettingsData& a, SaveData& s) {
         s.softAmount = 0, s.maxSoftAmount = 1;
         a.coinsRewardPercent = std::vector<float>{350, 350};
       },
       "coins 4"},
      {"no record, no coins", {}, 0, [](AdsSettingsData&, SaveData& s) { s.softAmount = s.maxSoftAmount = 0; },
       "nothing"},
      {"no advertisement and no gem", {}, 0, [](AdsSettingsData&, SaveData& s) { s.hardAmount = 0.5; }, "nothing"},
      {"a short percent list offers nothing", {}, 0,
       [](AdsSettingsData& a, SaveData&) { a.coinsRewardPercent = std::vector<float>{10}; }, "nothing"},
      {"a missing percent list offers nothing", {}, 0,
       [](AdsSettingsData& a, SaveData&) { a.coinsRewardPercent = std::nullopt; }, "nothing"},
      {"income by weight, its second option by chance", {0.6, 0.75}, 0,
       [](AdsSettingsData& a, SaveData&) { a.chanceCoins = 50, a.chanceIncome = 25, a.chanceDamage = 25; },
       "income x3"},
      {"damage by weight", {0.8, 0}, 0,
       [](AdsSettingsData& a, SaveData&) { a.chanceCoins = 50, a.chanceIncome = 25, a.chanceDamage = 25; },
       "damage x2"},
      {"a fractional factor", {0.5}, 0,
       [](AdsSettingsData& a, SaveData&) {
         a.chanceCoins = 0, a.chanceDamage = 1;
         a.damageData = std::vector<MultiplierData>{{1.5f, 1, 30}};
       },
       "damage x1.5"},
      {"a boost without options offers nothing", {0.5}, 0,
       [](AdsSettingsData& a, SaveData&) { a.chanceCoins = 0, a.chanceDamage = 1, a.damageData = std::nullopt; },
       "nothing"},
      {"a boost with an empty option list offers nothing", {0.5}, 0,
       [](AdsSettingsData& a, SaveData&) {
         a.chanceCoins = 0, a.chanceDamage = 1;
         a.damageData = std::vector<MultiplierData>{};
       },
       "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Teasers t;
    // No advertisement is loaded in this table, so the gem is what can pay for a coin offer. It is
    // granted before the row's change runs, which lets a row take it away again.
    t.rig.save().hardAmount = 1;
    if (c.change) c.change(*t.rig.settings().adSettings, t.rig.save());
    // This has to follow the construction of Teasers, which empties the queue.
    QueuedDoubles::queue.assign(c.weightDraws.begin(), c.weightDraws.end());
    t.random->shares = {0, c.coinShare};  // the wait, then the coins
    EXPECT_EQ(t.FirstOffer(), c.offer);
  }
}

TEST(Teasers, WaitsASecondThenTheDrawnPauseAndAtLeastAFrame) {
  struct Case {
    float min, max, share;
    double wait;  // after the first second
  };
  // The first row draws halfway from 2 to 6, so 4 s. The last draws -4, which must behave like no
  // wait at all instead of stalling the routine.
  const Case cases[] = {{2, 6, 0.5f, 4}, {3, 3, 0, 3}, {0, 0, 0, 0}, {-4, -2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    Teasers t;
    t.rig.save().hardAmount = 1;
    t.rig.settings().adSettings->minTimer = c.min;
    t.rig.settings().adSettings->maxTimer = c.max;
    t.random->shares = {c.share, 0.5f};
    t.scheduler->StartAdTimer();
    // Without a wait there is no moment after the first second at which the offer is surely still
    // absent, so only the later check applies.
    if (c.wait > 0) {
      t.rig.runner.StepSeconds(1 + c.wait - 0.15);
      EXPECT_EQ(t.Offer(), "nothing");
    }
    t.rig.runner.StepSeconds(1 + c.wait + 0.15);
    EXPECT_EQ(t.Offer(), "coins 150");
    ASSERT_FALSE(t.random->asked.empty());
    // The first range noted is the wait's, later ones belong to the coins. It must arrive
    // unaltered, even when negative, so any lower limit has to act on the drawn value.
    EXPECT_EQ(t.random->asked.front(), std::make_pair(c.min, c.max));
  }
}

TEST(Teasers, OneRunAtATimeEndedByTheTeaserAndRestartedByItsClosing) {
  Teasers t;
  t.rig.save().hardAmount = 1;
  t.scheduler->StartAdTimer();
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);  // the data's arrival asks again
  t.rig.runner.StepSeconds(6.1);
  // A second routine would add its own wait draw and raise this count, even if the screen looked
  // the same.
  EXPECT_EQ(t.random->asked.size(), 2u) << "one wait and one coin draw: a single routine";
  EXPECT_FALSE(t.scheduler->Running()) << "the teaser ends the run";

  t.rig.runner.StepSeconds(20.3);  // the teaser's time runs out
  EXPECT_EQ(teaserCloses, 1);
  EXPECT_EQ(t.rig.SoundsNamed("Ad_disappear"), 1u);
  // The closing event is what starts the next run. If it were not raised, no further offer would
  // come after the first.
  EXPECT_TRUE(t.scheduler->Running());
  t.rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(t.teaser->IsActive()) << "hidden at the end of its close animation";
}

TEST(Teasers, NothingIsOfferedDuringTheTutorialThoughThePassesGoOn) {
  Teasers t;
  t.rig.save().hardAmount = 1;
  test_support::StartTutorialStep(*test_support::AddTutorialManager(t.rig.engine), 1);
  t.scheduler->StartAdTimer();
  // The first second is spent once per run, not once per pass: passes fall at 6, 11 and 16 s, and
  // each next wait is drawn at once. Four draws in all also show that no coin percentage was
  // drawn.
  t.rig.runner.StepSeconds(16.2);
  EXPECT_EQ(t.Offer(), "nothing");
  EXPECT_EQ(t.random->asked.size(), 4u) << "three passes skipped, the fourth waiting";
}

TEST(Teasers, ContentWithoutAdvertisementSettingsStartsNothing) {
  Teasers t;
  t.rig.settings().adSettings = std::nullopt;
  t.scheduler->StartAdTimer();
  EXPECT_FALSE(t.scheduler->Running());
  t.rig.runner.StepSeconds(10);
  EXPECT_EQ(t.Offer(), "nothing");
}

TEST(Teasers, ANegativeTeaserTimeClosesAFrameLaterAndTheRunsGoOn) {
  Teasers t;
  t.rig.save().hardAmount = 1;
  t.rig.settings().adSettings->adTimer = -5;
  t.random->shares = {0, 0.5f};
  // The returned offer is ignored, since a teaser with no time left may already have closed within
  // this stretch. The appearance sound checked below is the lasting proof that it was shown.
  t.FirstOffer();
  t.rig.runner.StepSeconds(0.1);
  EXPECT_EQ(t.rig.SoundsNamed("Ad_appear"), 1u) << "offered";
  EXPECT_EQ(t.teaser->timerText->text(), "0");
  EXPECT_EQ(teaserCloses, 1) << "closed through its countdown";
  EXPECT_TRUE(t.scheduler->Running()) << "the closing started the next run";
}

TEST(Teasers, TheTimerShowsWholeSecondsRoundedToEvenInRealTime) {
  Teasers t;
  t.rig.save().hardAmount = 1;
  RewardData reward;
  reward.amount = 10;
  const std::pair<float, std::string> shown[] = {{10, "10"}, {2.5f, "2"}, {3.5f, "4"}, {0, "0"}};
  for (const auto& [time, text] : shown) {
    // Setup is called again on a teaser that is already showing, which restarts its time. The zero
    // closes counted further down show that neither this nor the 0-s row raises a closing by
    // itself before a frame has run.
    t.teaser->Setup(reward, time);
    EXPECT_EQ(t.teaser->timerText->text(), text) << time;
  }
  // At half speed, game time would have reached only 1.05 s by the last check, so a countdown on
  // scaled time would fail it.
  t.rig.engine.clock().SetTimeScale(0.5);
  t.teaser->Setup(reward, 2);
  t.rig.runner.StepSeconds(1.9);
  EXPECT_EQ(teaserCloses, 0);
  t.rig.runner.StepSeconds(0.2);
  EXPECT_EQ(teaserCloses, 1) << "two seconds of real time at half speed";
}

TEST(Teasers, AGemPaysOnceAndTheTeaserHidesAFrameLaterWithoutASound) {
  Teasers t;
  t.rig.save().hardAmount = 3;
  t.random->shares = {0, 0.5f};
  ASSERT_EQ(t.FirstOffer(), "coins 150");
  EXPECT_TRUE(t.teaser->iconSkip->activeSelf());
  EXPECT_FALSE(t.teaser->iconAd->activeSelf());
  EXPECT_EQ(t.rig.SoundsNamed("Ad_appear"), 1u);

  ASSERT_TRUE(t.rig.runner.Click("CoinTeaserButton"));
  // The teaser stays active until the next frame, so a second request can still reach it. It must
  // take no second gem (3 becomes 2, not 1), and the stray reward event after it must not book
  // another 150.
  t.teaser->WatchAd();  // a second finger in the same frame
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Basic);
  EXPECT_EQ(t.rig.save().hardAmount, 2);
  EXPECT_EQ(t.rig.save().unclaimedSoftAmount, 150) << "booked once by the reward popup";
  EXPECT_TRUE(t.RewardPopupOpen());
  EXPECT_EQ(teaserCloses, 1);
  EXPECT_TRUE(t.scheduler->Running()) << "the closing starts the next run at once";
  t.rig.runner.Step(1);
  EXPECT_FALSE(t.teaser->IsActive());
  EXPECT_EQ(t.rig.SoundsNamed("Ad_disappear"), 0u);
}

TEST(Teasers, WithoutGemsTheAdvertisementPaysOnceAndAnotherPlacementOnlyCloses) {
  Teasers t;
  // With no gems, the offer depends on the service being initialized and an advertisement being
  // loaded before the scheduler's pass looks for a way to pay.
  t.ads.DeliverInitialized();
  t.ads.DeliverLoaded();
  t.random->shares = {0, 0.5f};
  ASSERT_EQ(t.FirstOffer(), "coins 150");
  EXPECT_TRUE(t.teaser->iconAd->activeSelf());

  t.teaser->WatchAd();
  EXPECT_EQ(t.ads.shows.size(), 1u);
  EXPECT_TRUE(AdsManager::Instance->IsWatching());
  EXPECT_FALSE(t.RewardPopupOpen()) << "the reward waits for the advertisement";
  // The test raises the reward event itself to finish the placement. The repeat must find the
  // offer already paid, leaving 150 instead of 300.
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Basic);
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Basic);
  EXPECT_EQ(t.rig.save().unclaimedSoftAmount, 150);
  EXPECT_EQ(t.rig.save().hardAmount, 0);
  t.rig.runner.Step(1);
  EXPECT_FALSE(t.teaser->IsActive());

  // Another placement's reward closes a new offer without paying it.
  t.rig.popups->rewardPopup.base()->Hide();
  // Cleared so that a wrongly paid 70 would show up in the last check.
  t.rig.save().unclaimedSoftAmount = 0;
  RewardData reward;
  reward.amount = 70;
  t.teaser->Setup(reward, 20);
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Forge);
  t.rig.runner.Step(1);
  EXPECT_FALSE(t.teaser->IsActive());
  EXPECT_EQ(t.rig.save().unclaimedSoftAmount, 0);
}

TEST(Teasers, TheBoostMultipliesItsKindWhileOnScreenAndOneAfter) {
  Teasers t;
  t.boost->Setup(RewardType::Damage2x, MultiplierData{2, 1, 3});
  EXPECT_TRUE(t.boost->stateDamage->activeSelf());
  EXPECT_FALSE(t.boost->stateIncome->activeSelf());
  EXPECT_EQ(UIBoost::Modifier(RewardType::Damage2x), 2);
  EXPECT_EQ(UIBoost::Modifier(RewardType::Coins2x), 1);
  // The boost's 3 s are over and its closing event is out, but the factor is tied to the panel
  // being active, so it falls back to the neutral 1 only once the animation has hidden it.
  t.rig.runner.StepSeconds(3.1);
  EXPECT_EQ(teaserCloses, 1);
  EXPECT_EQ(UIBoost::Modifier(RewardType::Damage2x), 2) << "still on screen in its close animation";
  t.rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(t.boost->IsActive());
  EXPECT_EQ(UIBoost::Modifier(RewardType::Damage2x), 1);

  t.boost->Setup(RewardType::Coins2x, std::nullopt);
  EXPECT_FALSE(t.boost->IsActive()) << "no option, no boost";
}

TEST(Teasers, AResetClosesEitherPanelWithoutTheSound) {
  Teasers t;
  t.rig.save().hardAmount = 1;
  RewardData reward;
  reward.amount = 10;
  t.teaser->Setup(reward, 20);
  t.boost->Setup(RewardType::Coins2x, MultiplierData{3, 1, 30});
  EventBroker::ExecuteEvent(EventManagerEnum::RESET);
  // Both panels raise the same closing event, one each. They are set up directly here, because the
  // scheduler makes no offer while a boost is showing.
  EXPECT_EQ(teaserCloses, 2);
  t.rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(t.teaser->IsActive());
  EXPECT_FALSE(t.boost->IsActive());
  EXPECT_EQ(t.rig.SoundsNamed("Ad_disappear"), 0u);
}

TEST(Teasers, WhileABoostRunsNoOfferIsMadeAndAfterItTheRunGoesOn) {
  Teasers t;
  t.rig.settings().adSettings = Settings(0, 0, 1);
  t.rig.settings().adSettings->damageData = std::vector<MultiplierData>{{2, 1, 7}};
  t.rig.save().hardAmount = 1;
  QueuedDoubles::queue = {0.5, 0.5};  // a draw of 0 would pick the first candidate whatever its weight
  EXPECT_EQ(t.FirstOffer(), "damage x2");
  // The weights are changed in the middle of a run and the next pass that can offer must use them.
  // The boost already showing keeps its factor.
  t.rig.settings().adSettings->chanceCoins = 1;
  t.rig.settings().adSettings->chanceDamage = 0;
  t.rig.runner.StepSeconds(5);  // a pass while the boost is on screen
  EXPECT_EQ(t.Offer(), "damage x2");
  // Passes come at 6, 11 and 16 s, while the boost ends near 13 s. Coins at 16 s show that its
  // closing did not restart the run, since a fresh one would not offer before about 19 s.
  t.rig.runner.StepSeconds(5);  // the boost's 7 s are over and the next pass offers coins
  EXPECT_EQ(t.Offer().substr(0, 5), "coins");
}

}  // namespace
