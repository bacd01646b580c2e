// The enemy panel as the enemies fill it, and the two multiplier indicators as the hero shows them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay/battle_scene.hpp"
#include "scenes/enemy_panel_builder.hpp"
#include "scenes/widgets.hpp"
#include "support/tutorial_at_step.hpp"

using namespace game;

namespace {

// Runs enemies and a hero in a battle scene and reads back the labels and fill bars of the widgets
// built on them. A test writes the save, then either calls ShowEnemy, after which the panel has
// taken the level's enemy, or fires a broker event to which a shown widget may answer at once by
// redrawing. The last tests treat the coin and damage indicators alike, reaching each one's save
// fields through member pointers.
class EnemyPanelTest : public ::testing::Test {
 protected:
  // Levels count from 0 and pick from this list. Level 0 has enough hit points to show digit
  // grouping, level 1 dies in one hit and asks for 1000 kills, far above the four that the reward
  // test makes, and level 2 has a zero shield.
  explicit EnemyPanelTest(std::vector<battle::EnemySpec> specs = {{.hp = 1500, .shield = 4, .reward = 100},
                                                                  {.hp = 1, .reward = 100, .destroyToUnlockNext = 1000},
                                                                  {.hp = 12, .shield = 0, .reward = 7}})
      : scene(std::move(specs), true) {
    // The table is a member because Install is given its address. Name keys count from 0 while the
    // shown level adds one, so level 2 reads "Toadstool" and "Lvl 3".
    table["en"] = {{"Lvl", "Lvl"}, {"enemy_0", "Sapling"}, {"enemy_1", "Oak"}, {"enemy_2", "Toadstool"}};
    scene.dataManager->translations.Install(&table);
    InstalledContent::Current().translations = &scene.dataManager->translations;
    engine::Engine::BuildScope scope(scene.engine);
    engine::GameObject* canvas = scenes::widgets::CanvasLayer(scene.engine, "Canvas", nullptr, 0);
    panel = scenes::BuildEnemyPanel(scene.engine, canvas, *scene.enemies);
    scenes::BuildMultiplierIndicators(scene.engine, canvas, *scene.hero);
  }

  // Shows the save's current level's first enemy and lets the panel take it a frame later.
  void ShowEnemy() {
    scene.Start();
    scene.runner.Step();
  }
  std::string Reward() const { return panel->textReward->text(); }
  // A reference into the save's upgrade list: writing through it raises no event, so a panel
  // already filled keeps its old figure until something makes it redraw.
  double& Trading() { return scene.save().upgradeSaveData[1].value; }

  battle::BattleScene scene;
  TranslationTable table;
  UIEnemyInfo* panel = nullptr;
};

TEST_F(EnemyPanelTest, TheEnemyFillsThePanelAFrameAfterItAppearsCountingLevelsFromOne) {
  scene.save().curLevel = scene.save().level = 2;
  scene.Start();
  EXPECT_EQ(panel->textName->text(), "") << "not before the next frame";
  scene.runner.Step();
  EXPECT_EQ(panel->textLevel->text(), "Lvl 3");
  EXPECT_EQ(panel->textName->text(), "Toadstool");
  EXPECT_EQ(panel->textHP->text(), "12");
  EXPECT_EQ(panel->textShield->text(), "0");

  scene.save().curLevel = 0;
  ShowEnemy();
  EXPECT_EQ(panel->textLevel->text(), "Lvl 1");
  EXPECT_EQ(panel->textName->text(), "Sapling");
  EXPECT_EQ(panel->textHP->text(), "1 500");
  EXPECT_EQ(panel->textShield->text(), "4");
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

// The panel shows what a kill pays: the coin bonus as a real percentage, then the trading bonus,
// then the bought coin multiplier; the free coin boost is left out.
TEST_F(EnemyPanelTest, TheShownRewardIsWhatAKillPays) {
  struct Case {
    int coinBonus;
    int32_t coinCountdown;
    double trading;
    const char* shown;
    double paid;
  };
  // Worked on the base reward of 100: a bonus of 25 gives 100 x 1.25 = 125, a running countdown
  // doubles that to 250, and a trading value of 1 adds one percent, 101.
  const Case cases[] = {
      {25, 0, 0, "125", 125},
      {25, 30, 0, "250", 250},
      {0, 0, 0, "100", 100},
      {0, 0, 1, "101", 101},  // a fresh player's trading value
  };
  scene.save().curLevel = scene.save().level = 1;  // one hit kills
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    scene.SetBonus(BonusType::CoinReward, c.coinBonus);
    scene.save().coinMultiplierCountdown = scene.save().maxCoinMultiplierCountdown = c.coinCountdown;
    Trading() = c.trading;
    // The free boost runs while the panel fills, so a shown 125 proves that it is not counted. It
    // is hidden before the kill, so the payment is compared without it too.
    scene.RunBoost(RewardType::Coins2x, 1.5f);
    ShowEnemy();
    EXPECT_EQ(Reward(), c.shown);
    scene.boost->Hide();
    const double before = scene.save().softAmount;
    scene.KillAndWait();
    EXPECT_NEAR(scene.save().softAmount - before, c.paid, 1e-9) << "paid in shares by the flying coins";
  }
}

TEST_F(EnemyPanelTest, TheRewardFollowsTradingUpgradesItemsAndTheCountdownButNoOtherUpgrade) {
  ShowEnemy();
  ASSERT_EQ(Reward(), "100");
  Trading() = 1;
  // The save already holds the new value, so an unchanged 100 shows that the panel ignored this
  // event.
  EventBroker::ExecuteEvent<UpgradeType>(EventManagerEnum::UPGRADE, UpgradeType::Fitness);
  EXPECT_EQ(Reward(), "100") << "another upgrade";
  EventBroker::ExecuteEvent<UpgradeType>(EventManagerEnum::UPGRADE, UpgradeType::Trading);
  EXPECT_EQ(Reward(), "101");
  CustomizeItem ledger;
  ledger.id = 1;
  ledger.category = CustomizeCategory::RightHand;
  ledger.bonusType = BonusType::CoinReward;
  ledger.bonusAmount = 100;
  // The item goes into the content, the owned list and the worn list before the event is fired.
  // Its 100 percent doubles the base and trading applies on top: 100 x 2 x 1.01 = 202; the
  // countdown below doubles that to 404.
  scene.content().customizeItems = std::vector{ledger};
  scene.save().acquiredCustomizeItems = {{1, false, CustomizeCategory::RightHand}};
  scene.save().equpiedItemsSaveData = {{1, CustomizeCategory::RightHand}};
  EventBroker::ExecuteEvent(EventManagerEnum::EQUIPED_ITEM);
  EXPECT_EQ(Reward(), "202");
  scene.save().coinMultiplierCountdown = 3;
  EventBroker::ExecuteEvent(EventManagerEnum::MULTIPLIER_COUNTDOWN);
  EXPECT_EQ(Reward(), "404");
}

TEST_F(EnemyPanelTest, TheKillCountIsTheFirstLifetimeEntryOfTheEnemysIdOrZero) {
  using Counters = std::optional<std::vector<EnemyDefeatedSaveData>>;
  struct Case {
    const char* what;
    Counters counters;
    const char* shown;
  };
  // The enemy shown has id 0: the entry of id 1 is passed over, 1234 is taken, and the later 99 is
  // neither added nor preferred.
  const Case cases[] = {
      {"first entry of the id", Counters{{{1, 7}, {0, 1234}, {0, 99}}}, "1 234"},
      {"only other ids", Counters{{{1, 7}, {2, 5}}}, "0"},
      {"no list", std::nullopt, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.save().persistentData->enemies = c.counters;
    ShowEnemy();
    EXPECT_EQ(panel->textDestroyed->text(), c.shown);
  }
}

TEST_F(EnemyPanelTest, TheTutorialHidesThePanelUntilTheFirstEnemyAfterIt) {
  TutorialManager* tutorial = test_support::AddTutorialManager(scene.engine);
  test_support::StartTutorialStep(*tutorial, 1);
  ShowEnemy();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->textName->text(), "Sapling") << "filled while hidden";
  // With all four steps saved, the call below finds none left to run; the panel is then checked
  // after a new enemy appears.
  scene.save().tutorialStep = {1, 2, 3, 4};
  tutorial->StartTimerForTutorialInit();  // the tutorial is over
  ShowEnemy();
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

// Both indicators, each with its own pair of save fields.
struct IndicatorCase {
  const char* what;
  UIMultiplierIndicator* (*indicator)(PlayerController&);
  int32_t SaveData::*countdown;
  int32_t SaveData::*fullLength;
};
// Lambdas without captures convert to the plain function pointers of the table. The indicator is
// fetched from the hero when a test runs, since each test has its own scene.
const IndicatorCase kIndicators[] = {
    {"coins", [](PlayerController& h) -> UIMultiplierIndicator* { return h.coinsIndicator.get(); },
     &SaveData::coinMultiplierCountdown, &SaveData::maxCoinMultiplierCountdown},
    {"damage", [](PlayerController& h) -> UIMultiplierIndicator* { return h.damageIndicator.get(); },
     &SaveData::damageMultiplierCountdown, &SaveData::maxDamageMultiplierCountdown},
};

TEST_F(EnemyPanelTest, AnIndicatorFillsWithTheShareOfItsCountdownLeft) {
  struct Fill {
    int32_t left, full;
    float fill;
  };
  // 30 of 60 gives half and 90 of 60 is capped at 1. With a full length of 0, a running countdown
  // counts as full and an ended one as empty.
  const Fill fills[] = {{30, 60, 0.5f}, {60, 60, 1}, {90, 60, 1}, {5, 0, 1}, {0, 0, 0}};
  for (const IndicatorCase& c : kIndicators) {
    UIMultiplierIndicator& indicator = *c.indicator(*scene.hero);
    for (const Fill& f : fills) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(f.left) + "/" + std::to_string(f.full));
      scene.save().*c.countdown = f.left;
      scene.save().*c.fullLength = f.full;
      indicator.Show();
      EventBroker::ExecuteEvent(EventManagerEnum::MULTIPLIER_COUNTDOWN);
      EXPECT_FLOAT_EQ(indicator.progress->fillAmount(), f.fill);
    }
  }
}

TEST_F(EnemyPanelTest, AnIndicatorShowsWhileItsCountdownRunsAndHidesAFrameAfterItEnds) {
  for (const IndicatorCase& c : kIndicators) {
    SCOPED_TRACE(c.what);
    UIMultiplierIndicator& indicator = *c.indicator(*scene.hero);
    engine::GameObject& object = indicator.gameObject();
    scene.save().*c.countdown = 30;
    scene.save().*c.fullLength = 60;
    scene.runner.Step();
    ASSERT_TRUE(object.activeSelf()) << "the hero shows it";
    EXPECT_FLOAT_EQ(indicator.progress->fillAmount(), 0.5f);

    scene.save().*c.countdown = 0;
    EventBroker::ExecuteEvent(EventManagerEnum::MULTIPLIER_COUNTDOWN);
    EXPECT_TRUE(object.activeSelf());
    scene.runner.Step();
    EXPECT_FALSE(object.activeSelf()) << "one frame later";
    // Three more frames give the hero time to show it again, which it must not do at zero.
    scene.runner.Step(3);
    EXPECT_FALSE(object.activeSelf()) << "the hero no longer shows it";

    indicator.Show();  // enabled with the countdown already over
    EXPECT_TRUE(object.activeSelf());
    scene.runner.Step();
    EXPECT_FALSE(object.activeSelf());
  }
}

}  // namespace
