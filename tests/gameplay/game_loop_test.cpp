#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/battle_scene.hpp"
#include "gameplay/chainsaw/chainsaw_controller.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/loop/loop_rules.hpp"
#include "scenes/game_manager_builder.hpp"
#include "screens/cauldron/ui_popup_cauldron.hpp"
#include "screens/rating/ui_popup_enjoying_game.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"
#include "support/advertisements.hpp"
#include "support/sound_bank.hpp"

using battle::BattleScene;
using battle::EnemySpec;
using game::EventBroker;
using game::EventManagerEnum;

namespace {

// Counts the times its object comes up.
struct ShowCounter : engine::Component {
  int* shows = nullptr;
  void OnEnabled() override { ++*shows; }
};

// The battle scene with scripted draws, the popups the loop opens, and each time the rate prompt's
// question and the chainsaw pickup come up, counted.
struct LoopScene {
  explicit LoopScene(std::vector<EnemySpec> enemies = std::vector<EnemySpec>(2)) : scene(std::move(enemies), false, 0.05) {
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    random = scripted.get();
    scene.engine.SetRandom(std::move(scripted));
    {
      engine::Engine::BuildScope build(scene.engine);
      game::PopupManager* popups = scene.popups;
      rewardPopup = scene.engine.Create("RewardPopup")->AddComponent<game::UIPopupReward>();
      welcomeBackPopup = scene.engine.Create("WelcomeBackPopup")->AddComponent<game::UIPopupWelcomeBack>();
      welcomeBackPopup->idleBarImage = welcomeBackPopup->gameObject().AddComponent<engine::Image>();
      cauldronPopup = scene.engine.Create("CauldronPopup")->AddComponent<game::UIPopupCauldron>();
      for (game::UIPopup* popup : std::initializer_list<game::UIPopup*>{rewardPopup, welcomeBackPopup, cauldronPopup})
        popup->gameObject().SetActive(false);
      game::PopupManager::File(popups->rewardPopup, rewardPopup);
      game::PopupManager::File(popups->welcomeBackPopup, welcomeBackPopup);
      game::PopupManager::File(popups->cauldronPopup, cauldronPopup);
      engine::GameObject* questionObject = scene.engine.Create("EnjoyingGamePopup");
      questionObject->AddComponent<ShowCounter>()->shows = &enjoyingGameShows;
      questionObject->SetActive(false);
      game::PopupManager::File(popups->enjoyingGamePopup, questionObject->AddComponent<game::UIPopupEnjoyingGame>());
      // A pickup without animations: it stays up once shown, until the test puts it away.
      engine::GameObject* pickupObject = scene.engine.Create("ChainsawPickup");
      pickup = pickupObject->AddComponent<game::ChainsawController>();
      pickupObject->AddComponent<ShowCounter>()->shows = &chainsawShows;
      pickupObject->SetActive(false);
      scene.gameLoop->chainsawController = pickup;
    }
    EventBroker::RegisterEvent(EventManagerEnum::MULTIPLIER_COUNTDOWN,
                               EventBroker::EventCallback<>::Of<&LoopScene::OnCountdown>(this));
  }

  void OnCountdown() { ++countdownTicks; }
  void PutPickupAway() { pickup->gameObject().SetActive(false); }
  void DataLoaded() { EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED); }
  game::GameManager& loop() { return *scene.gameLoop; }

  void SetRewardPopupOpen(bool open) { rewardPopup->gameObject().SetActive(open); }
  // The reward the chain opened in the reward popup, or "" while that is closed.
  std::string Offered() const {
    if (!rewardPopup->gameObject().activeSelf()) return "";
    const game::RewardData& d = rewardPopup->rewardData();
    std::ostringstream text;
    text << int(d.rewardType) << " x" << d.amount << (d.claimedAll ? " claimed all" : "");
    return text.str();
  }
  // The welcome-back screen as the idle check left it: open with a reward, and the seconds away it
  // stands for read back from its bar (over this scene's cap of 200 s).
  bool WelcomeBackShown() const { return welcomeBackPopup->gameObject().activeSelf(); }
  float WelcomeBackSeconds() const { return welcomeBackPopup->idleBarImage->fillAmount() * 200; }

  BattleScene scene;
  engine::ScriptedRandom* random = nullptr;
  int chainsawShows = 0, enjoyingGameShows = 0, countdownTicks = 0;
  game::UIPopupReward* rewardPopup = nullptr;
  game::UIPopupCauldron* cauldronPopup = nullptr;
  game::UIPopupWelcomeBack* welcomeBackPopup = nullptr;
  game::ChainsawController* pickup = nullptr;
};

TEST(GameLoop, CountdownsAndCooldownsTickOncePerSecondOfGameTime) {
  LoopScene s;
  s.scene.save().coinMultiplierCountdown = 5;
  s.scene.save().damageMultiplierCountdown = 2;
  s.scene.save().multipliersCooldown = {{"Coins", 2}, {"Damage", 0}};
  s.DataLoaded();

  const std::vector<int> coins{4, 3, 2, 1, 0, 0}, damage{1, 0, 0, 0, 0, 0};
  const std::vector<std::optional<int>> cooldown{1, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  s.scene.runner.StepSeconds(0.5);
  EXPECT_EQ(s.countdownTicks, 0);
  for (size_t tick = 0; tick < coins.size(); ++tick) {
    s.scene.runner.StepSeconds(1);
    SCOPED_TRACE("tick " + std::to_string(tick + 1));
    EXPECT_EQ(s.countdownTicks, int(tick) + 1);  // also once nothing runs any more
    EXPECT_EQ(s.scene.save().coinMultiplierCountdown, coins[tick]);
    EXPECT_EQ(s.scene.save().damageMultiplierCountdown, damage[tick]);
    const auto& cooldowns = s.scene.save().multipliersCooldown;
    EXPECT_FALSE(cooldowns.contains("Damage"));
    const auto entry = cooldowns.find("Coins");
    EXPECT_EQ(entry == cooldowns.end() ? std::nullopt : std::optional<int>(entry->second), cooldown[tick]);
  }

  // Game time, not frames or real time: at double speed one second of frames ticks twice.
  s.scene.save().coinMultiplierCountdown = 10;
  engine::Time::SetTimeScale(2);
  s.scene.runner.StepSeconds(1);
  EXPECT_EQ(s.scene.save().coinMultiplierCountdown, 8);

  // A second DATA_LOADED restarts the countdown rather than adding a second one.
  engine::Time::SetTimeScale(1);
  s.DataLoaded();
  s.scene.runner.StepSeconds(3);
  EXPECT_EQ(s.scene.save().coinMultiplierCountdown, 5);
}

TEST(GameLoop, ChainsawTimerShowsThePickupAfterItsWaitAndRestartsOnItsEvents) {
  LoopScene s;
  s.scene.settings().chainsawAppearTimer = std::vector<float>{2, 4};
  s.random->PushFloat(3);
  s.DataLoaded();
  s.scene.runner.StepSeconds(2.9);
  EXPECT_EQ(s.chainsawShows, 0);
  s.scene.runner.StepSeconds(0.2);
  EXPECT_EQ(s.chainsawShows, 1);
  s.scene.runner.StepSeconds(10);
  EXPECT_EQ(s.chainsawShows, 1);  // nothing more until the pickup closes or its mode ends

  for (EventManagerEnum ending : {EventManagerEnum::CHAINSAW_CLOSED, EventManagerEnum::CHAINSAW_DEACTIVATED}) {
    const int before = s.chainsawShows;
    s.PutPickupAway();
    s.random->PushFloat(2);
    s.random->PushFloat(2);
    EventBroker::ExecuteEvent(ending);
    EventBroker::ExecuteEvent(ending);  // a second notice replaces the wait, it adds no second timer
    s.scene.runner.StepSeconds(2.1);
    EXPECT_EQ(s.chainsawShows, before + 1);
    s.scene.runner.StepSeconds(10);
    EXPECT_EQ(s.chainsawShows, before + 1);
  }
}

TEST(GameLoop, ChainsawWaitsForItsLevelAndSkipsAContentWithoutARange) {
  LoopScene s;
  s.scene.settings().chainsawAppearTimer = std::vector<float>{1, 1};
  s.scene.settings().chainsawAppearMinLevel = 3;
  s.DataLoaded();
  s.scene.runner.StepSeconds(20);
  EXPECT_EQ(s.chainsawShows, 0);
  s.scene.save().curLevel = 1;  // the timer kept drawing waits: the next one ending shows it
  s.scene.runner.StepSeconds(1.1);
  EXPECT_EQ(s.chainsawShows, 0);
  s.scene.save().curLevel = 2;
  s.scene.runner.StepSeconds(1.1);
  EXPECT_EQ(s.chainsawShows, 1);

  s.scene.settings().chainsawAppearTimer = std::vector<float>{5};
  s.PutPickupAway();
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_CLOSED);
  s.scene.runner.StepSeconds(10);
  EXPECT_EQ(s.chainsawShows, 1);
  EXPECT_TRUE(s.scene.log.Contains("chainsaw wait range"));
}

TEST(GameLoop, RewardChainWaitsForTheRewardPopupToClose) {
  // The closed cauldron screen still holds the values it drew: 2 upgrades, 1.5 hours.
  struct Case {
    game::RewardType claimed;
    std::string next;
  };
  const std::vector<Case> cases{{game::RewardType::Cauldron, "5 x2 claimed all"},
                                {game::RewardType::FreeUpgrades, "7 x1.5"},
                                {game::RewardType::MaxIdleTime, ""},
                                {game::RewardType::Soft, ""}};
  for (const Case& c : cases) {
    LoopScene s;
    s.cauldronPopup->freeUpgrades = 2;
    s.cauldronPopup->maxIdleTimeIncrease = 1.5f;
    s.SetRewardPopupOpen(true);
    s.loop().ShowNextReward(c.claimed);
    s.scene.runner.StepSeconds(1);
    EXPECT_EQ(s.Offered(), "0 x0");  // still the reward it was open with
    s.SetRewardPopupOpen(false);
    s.scene.runner.StepSeconds(0.25);  // the popup is looked at every 0.2 s
    EXPECT_EQ(s.Offered(), c.next) << int(c.claimed);
  }
  LoopScene s;  // a closed popup is seen at once
  s.loop().ShowNextReward(game::RewardType::Cauldron);
  EXPECT_EQ(s.Offered(), "5 x0 claimed all");
}

TEST(GameLoop, RatePromptForgeLevels) {
  // (forging level, first prompt at, repeat every) -> due
  const std::vector<std::tuple<int, int, int, bool>> cases{
      {2, 3, 5, false}, {3, 3, 5, true},  {4, 3, 5, false}, {8, 3, 5, true},  {12, 3, 5, false},
      {13, 3, 5, true}, {3, 3, 0, true},  {8, 3, 0, false}, {1000, 3, 0, false}, {8, 3, -5, true},
      {INT_MAX, INT_MIN, 2, false},  // the difference does not fit 32 bits
  };
  for (const auto& [f, after, repeat, due] : cases)
    EXPECT_EQ(game::RatePromptDue(f, after, repeat), due) << f << " " << after << " " << repeat;
}

TEST(GameLoop, RatePromptComesASecondAfterTheForgeUnlessAnsweredNo) {
  // (rate positive, like game answer) -> shown
  const std::vector<std::tuple<bool, int, bool>> cases{{false, 0, true}, {false, 1, true}, {false, 2, false}, {true, 0, false}};
  for (const auto& [positive, like, shown] : cases) {
    LoopScene s;
    s.scene.settings().ratePopupAfterSuccessfulForge = 3;
    s.scene.save().forgingLevel = 3;
    s.scene.save().ratePositive = positive;
    s.scene.save().rateLikeGame = like;
    s.loop().CheckRateUs();
    s.scene.runner.StepSeconds(0.9);
    EXPECT_EQ(s.enjoyingGameShows, 0);
    s.scene.runner.StepSeconds(0.2);
    EXPECT_EQ(s.enjoyingGameShows, shown ? 1 : 0) << positive << " " << like;
  }
}

TEST(GameLoop, CauldronFillsEverySoManyCountedKillsAndStopsAtFull) {
  // (kills per fill, fill bonus, starting fill, kills) -> fill
  const std::vector<std::tuple<int, int, int, int, int>> cases{
      {1, 0, 0, 3, 3}, {3, 0, 0, 4, 2}, {3, 0, 0, 7, 3}, {0, 0, 0, 5, 1}, {1, 5, 99, 1, 100}, {1, 0, 100, 4, 100},
      {1, -5, 0, 2, 2}};  // a bonus below zero counts as none: the fill never falls
  for (const auto& [per, bonus, start, kills, fill] : cases) {
    LoopScene s;
    s.scene.settings().cauldronIncreasePerXKills = per;
    s.scene.SetBonus(game::BonusType::CauldronFill, bonus);
    s.scene.save().cauldron = start;
    for (int i = 0; i < kills; ++i) s.loop().AddCauldron();
    EXPECT_EQ(s.scene.save().cauldron, fill) << per << " " << bonus << " " << start << " " << kills;
  }
}

// ---- Idle reward ----

// One enemy of 25 hit points paying 7 coins, an axe of 10 and a swing every 2 s; the trading bonus
// of 10 % turns a kill's 7 coins into 8.
struct IdleScene : LoopScene {
  explicit IdleScene(double hp = 25, double shield = 0)
      : LoopScene({{.hp = hp, .shield = shield, .reward = 7}, {}}) {
    scene.settings().autoSwingMultiplicator = 30;
    scene.settings().autoSwingUpgrades = std::vector<float>{1};
    scene.settings().idleInitialTime = 0.05f;  // 180 s
    scene.save().idleTimeBonus = 20;           // a cap of 200 s
    auto& upgrades = scene.save().upgradeSaveData;
    upgrades[0].levelDiff = 1;  // fitness
    upgrades[1].value = 10;     // trading
    scene.Start();
  }
  void AwayFor(double seconds) { scene.save().lastSave = scene.runner.wallClock()->Now().AddSeconds(-seconds); }
};

TEST(IdleReward, CountsWholeKillsOfTheSwingsInTheTimeAway) {
  IdleScene s;
  EXPECT_FLOAT_EQ(s.loop().GetIdleTimeLimit(), 200);
  // 61 s: 30 swings, 3 hits a kill, 10 kills of 8 coins; the bonus rounds each kill, not the sum.
  EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(61, false), 80);
  EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(5, false), 0);  // 2 swings, 3 needed
  EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(0, false), 0);

  s.scene.save().upgradeSaveData[0].levelDiff = 0;  // fitness 0 and no swing bonus: no swings
  EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(10000, false), 0);
  s.scene.SetBonus(game::BonusType::AutoSwingIncrease, 30);  // the items alone swing every 2 s
  EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(61, false), 80);
  s.scene.save().upgradeSaveData[0].levelDiff = 1;
  s.scene.settings().autoSwingMultiplicator = -1000;  // a rate below zero from the content swings never
  EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(61, false), 0);
}

TEST(IdleReward, ShieldsMultipliersAndToughEnemies) {
  {
    IdleScene s(25, 10);  // an axe of 10 against a shield of 10
    EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(10000, false), 0);
  }
  {
    IdleScene s(25, 15);
    s.scene.save().damageMultiplierCountdown = 1;
    s.scene.save().coinMultiplierCountdown = 3;
    EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(61, false), 0);  // the idle check leaves them out
    // Doubled before the shield: 20 - 15 = 5 a hit, 5 hits a kill, 6 kills, twice 8 coins each.
    EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(61, true), 96);
  }
  {
    IdleScene s(1e15);  // more hits a kill than 32 bits count: no kill, no overflow
    EXPECT_DOUBLE_EQ(s.loop().CalculateIdleReward(INT_MAX, false), 0);
  }
}

TEST(IdleReward, TheCheckShowsTheRewardForMoreThan90SecondsUpToTheCap) {
  struct Case {
    double away;
    bool advertisement;
    std::optional<std::pair<double, float>> shown;  // reward, seconds
  };
  const std::vector<Case> cases{
      {90, false, std::nullopt},          {91, false, {{120, 91}}},        // 45 swings, 15 kills
      {91.5, false, {{120, 91.5f}}},      {10000, false, {{264, 200}}},   // capped: 100 swings, 33 kills
      {-500, false, std::nullopt},        {120, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.away) + (c.advertisement ? " during an advertisement" : ""));
    IdleScene s;
    std::optional<test_support::Advertisements> ads;
    if (c.advertisement) {
      ads.emplace(s.scene.engine, s.scene.runner);
      ads->service.ready = true;
      ads->Manager()->ShowAd(game::AdType::Basic);
    }
    s.AwayFor(c.away);
    const engine::DateTime before = s.scene.save().lastSave;
    s.DataLoaded();
    s.scene.runner.StepSeconds(0.9);
    EXPECT_FALSE(s.WelcomeBackShown());  // a second passes first
    s.scene.runner.StepSeconds(0.2);
    ASSERT_EQ(s.WelcomeBackShown(), c.shown.has_value());
    if (!c.shown) {
      EXPECT_EQ(s.scene.save().lastSave, before);
      continue;
    }
    EXPECT_DOUBLE_EQ(s.welcomeBackPopup->reward, c.shown->first);
    EXPECT_NEAR(s.WelcomeBackSeconds(), c.shown->second, 1e-3);  // measured before the wait
    EXPECT_EQ(s.scene.save().lastSave, s.scene.runner.wallClock()->Now());
  }
}

TEST(IdleReward, ReturningFromTheBackgroundChecksAgain) {
  IdleScene s;
  s.AwayFor(0);
  s.DataLoaded();
  s.scene.runner.StepSeconds(2);
  EXPECT_FALSE(s.WelcomeBackShown());  // just saved
  s.AwayFor(150);
  s.loop().DelayIdleReward();
  s.scene.runner.StepSeconds(1.1);
  ASSERT_TRUE(s.WelcomeBackShown());
  EXPECT_DOUBLE_EQ(s.welcomeBackPopup->reward, 200);  // 75 swings, 25 kills
}

// ---- Environment ----

TEST(GameLoop, EnvironmentFollowsTheLevelWithTheForestStandingIn) {
  engine::Engine e;
  game::EventBroker::ResetForTests();
  std::vector<std::string> ambience;
  test_support::SoundBank sounds{
      [&ambience](std::string_view name, const engine::GameObject*) { ambience.emplace_back(name); }};
  engine::GameObject *forest, *snow, *tropic;
  game::GameManager* loop;
  {
    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.Create("Game");
    sounds.AddTo(e);
    forest = e.Create("Environment_forest", root);
    snow = e.Create("Environment_snow", root);
    tropic = e.Create("Environment_tropic", root);
    loop = scenes::BuildGameManager(e, root,
                                    {nullptr,
                                     {{snow, game::EnvironmentType::snow},
                                      {forest, game::EnvironmentType::forest},
                                      {tropic, game::EnvironmentType::tropic}}});
  }
  auto shown = [&] { return std::vector<bool>{forest->activeSelf(), snow->activeSelf(), tropic->activeSelf()}; };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));  // before any level: the forest
  EXPECT_EQ(loop->gameObject().parent()->name(), "Game");

  loop->SwitchEnvironment(game::EnvironmentType::snow);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  loop->SwitchEnvironment(game::EnvironmentType::desert);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(loop->currentEnvironment, game::EnvironmentType::desert);  // its ambience, the forest's picture
  EXPECT_EQ(ambience, (std::vector<std::string>{"Ambience_polar", "Ambience_desert"}));

  loop->environments = {{snow, game::EnvironmentType::snow}};  // no forest at all
  engine::LogCapture log;
  loop->SwitchEnvironment(game::EnvironmentType::desert);
  EXPECT_FALSE(snow->activeSelf());
  EXPECT_TRUE(log.Contains("no forest"));
}

}  // namespace
