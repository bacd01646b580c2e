/*
 * Plays the forge popup with scripted random numbers and checks what a forge does to the save, the
 * wallet, the texts, the panels and the sounds. Chance comes from two separate queues: rig.random
 * supplies the success roll, and QueuedDoubles supplies the draw that sets the new axe's damage. A
 * click only starts the hammer animation; price, roll and result follow when it finishes, so tests
 * queue their numbers first and then either let the time pass or call the finish handler directly.
 * Every test starts from the same save, written in SetUp, and changes just the values it is about.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/upgrade_helper.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "scenes/forge_popup_builder.hpp"
#include "scenes/rating_popups_builder.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "screens/rating/ui_popup_enjoying_game.hpp"
#include "support/advertisements.hpp"
#include "support/leaderboard_watch.hpp"
#include "support/queued_doubles.hpp"
#include "support/running_quest.hpp"
#include "support/screen_fixture.hpp"
#include "support/tutorial_at_step.hpp"

using namespace game;

namespace {

using test_support::QueuedDoubles;

// Shared by the event callback below and the leaderboard watcher, so one list also proves the
// order in which the two were reached. It lives at namespace level because the callback is a plain
// function bound at compile time and cannot capture the fixture. SetUp empties it, as it outlives
// each test.
std::vector<std::string> boards;
void NoteForgeSuccess() { boards.push_back("FORGE_SUCCESS"); }

class ForgeTest : public ::testing::Test, public test_support::ScreenFixture {
 protected:
  void SetUp() override {
    // The factory goes in before the reset, so that a source the popup makes afterwards is a
    // queued one. TearDown keeps the same order to hand the earlier factory back to later tests.
    previousFactory = engine::SetDoubleSourceFactory([] { return std::make_unique<QueuedDoubles>(); });
    UIPopupForge::ResetRandomSource();
    QueuedDoubles::queue.clear();
    boards.clear();
    {
      engine::Engine::BuildScope scope(rig.engine);
      scenes::BuildForgePopup(rig.engine, rig.sceneParts());
      forge = rig.popups->forgePopup.get();
      leaderboards.AddTo(rig.engine);
    }
    test_support::LeaderboardWatch::SignIn(*rig.dataManager, *rig.dataManager->gameData->gameData);
    SaveData& save = rig.save();
    // The last number of each record is its value, and the expectations below are computed from
    // them: damage between 100 and 200, a 10% chance of success, and a price of 50. Fitness starts
    // at 15, which is 1+2+3+4+5, the first five entries of autoSwingUpgrades, to match its
    // levelDiff of 5.
    save.upgradeSaveData = {UpgradeSaveData(UpgradeType::Fitness, 0, 15), UpgradeSaveData(UpgradeType::MinDamage, 0, 100),
                            UpgradeSaveData(UpgradeType::MaxDamage, 0, 200), UpgradeSaveData(UpgradeType::Luck, 0, 10),
                            UpgradeSaveData(UpgradeType::Blacksmith, 0, 50)};
    Fitness().levelDiff = 5;
    rig.settings().autoSwingUpgrades = std::vector<float>{1, 2, 3, 4, 5, 6};
    save.axeDamageV2 = 50;
    save.softAmount = 1000;
    // Three is the first count without guaranteed success, so from here the roll matters.
    save.forgingLevel = 3;
    EventBroker::RegisterEvent(EventManagerEnum::FORGE_SUCCESS, EventBroker::EventCallback<>::Of<&NoteForgeSuccess>());
  }
  void TearDown() override {
    engine::SetDoubleSourceFactory(previousFactory);
    UIPopupForge::ResetRandomSource();
  }

  // Looks the record up in the save on each call and dereferences it unchecked, so the type must
  // be among the upgrades SetUp stored.
  UpgradeSaveData& Fitness() { return *UpgradeHelper::GetUpgradeForType(rig.save(), UpgradeType::Fitness); }
  UpgradeSaveData& Record(UpgradeType type) { return *UpgradeHelper::GetUpgradeForType(rig.save(), type); }

  void Open() {
    Show(*forge);
  }
  // Clicks the forge button and lets the forging animation play to its end.
  void ForgeOnce() {
    // Push the success roll before calling this: it is drawn at the end of the animation, inside
    // the step below.
    Press("ForgePopupButton");
    rig.runner.StepSeconds(scenes::kForgingSeconds);
  }
  // The path is relative to the popup. A path that finds nothing reads as not shown, and so does
  // an active object under an inactive parent.
  bool Shown(const char* path) const {
    engine::GameObject* o = forge->gameObject().Find(path);
    return o && o->activeInHierarchy();
  }
  std::string Text(const engine::Ref<engine::Label>& label) const { return label->text(); }

  test_support::LeaderboardWatch leaderboards{
      [](const std::string& board, int64_t score) { boards.push_back(board + " " + std::to_string(score)); }};
  UIPopupForge* forge = nullptr;
  engine::DoubleSourceFactory previousFactory;
};

// Luck 10 means a roll of 0.05 succeeds and 0.5 fails. The 0.99 rows would fail on the roll alone,
// so they show that the early forges and the free luck override it. A failure takes the booster
// from 1 to 0.9, and a success puts it back to 1.
TEST_F(ForgeTest, RollDecidesSuccessWithTheGuaranteeTheBoosterAndTheFreeLuck) {
  struct Case {
    const char* what;
    int forgingLevel;
    float booster;
    int forgeAdLuck;
    float roll;
    bool success;
    float boosterAfter;
  };
  const Case cases[] = {
      {"first three forges always succeed", 0, 1, 0, 0.99f, true, 1},
      {"roll within luck", 3, 1, 0, 0.05f, true, 1},
      {"roll above luck fails and lowers the booster", 3, 1, 0, 0.5f, false, 0.9f},
      {"a success resets a lowered booster", 3, 0.9f, 0, 0.05f, true, 1},
      {"free luck makes it certain", 3, 1, 1, 0.99f, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData& save = rig.save();
    save.axeDamageV2 = 50;
    save.softAmount = 1000;
    save.forgingLevel = c.forgingLevel;
    save.forgingSuccessBooster = c.booster;
    save.forgeAdLuck = c.forgeAdLuck;
    // Set again for each case, so that a success always reports 8 and a failure, which reports
    // nothing, leaves no trace in the next case.
    save.persistentData->forges = 7;
    boards.clear();
    QueuedDoubles::queue = {0.5};
    Open();
    if (c.forgeAdLuck > 0) {
      EXPECT_EQ(Text(forge->successRateText), "100%");
    }
    rig.random->PushFloat(c.roll);
    ForgeOnce();

    EXPECT_FALSE(Shown("Transition"));
    EXPECT_EQ(Shown("Success"), c.success);
    EXPECT_EQ(Shown("Failure"), !c.success);
    EXPECT_FLOAT_EQ(save.forgingSuccessBooster, c.boosterAfter);
    // Holds in every row: free luck is used up by the forge it guaranteed.
    EXPECT_EQ(save.forgeAdLuck, 0);
    if (c.success) {
      EXPECT_DOUBLE_EQ(save.axeDamageV2, 150);                 // 100 + (200 - 100) x 0.5
      EXPECT_DOUBLE_EQ(save.softAmount, 1000 - 50 + 40);       // price paid, old axe of 50 sold for 40
      EXPECT_EQ(save.forgingLevel, c.forgingLevel + 1);
      // The order counts here: the score is submitted before the success event is raised.
      EXPECT_EQ(boards, (std::vector<std::string>{"total_forges 8", "FORGE_SUCCESS"}));
    } else {
      EXPECT_DOUBLE_EQ(save.axeDamageV2, 50);
      EXPECT_DOUBLE_EQ(save.softAmount, 950);  // the price stays paid
      EXPECT_EQ(save.forgingLevel, c.forgingLevel);
      EXPECT_TRUE(boards.empty());
      EXPECT_EQ(Text(forge->failureTitleText), "forge.failure_header");
      EXPECT_TRUE(Shown("Failure/FailurePanel/LuckImage"));
      EXPECT_FALSE(Shown("Failure/FailurePanel/ForgingImage"));
    }
    forge->Hide();
    // No OK button was pressed in this test, so the result panels are switched off by hand;
    // otherwise one case's panel could satisfy or spoil the next case's checks.
    forge->successObject->SetActive(false);
    forge->failureObject->SetActive(false);
  }
}

// Damage is min + (max - min) x draw. With 20, 60 and 0.5 that is 40, below the old 50, so the
// result is 51. With an old axe of 300 above the maximum of 200 the second draw decides: 100 + 100
// x 0.25 = 125. The bonus is a percentage of the maximum: 200 becomes 300, and 100 + 200 x 0.5 =
// 200. The old axe sells for 80% of its damage, so 15.625 gives 12.5, paid as 12.
TEST_F(ForgeTest, NewAxeDamageGainTextAndSalePrice) {
  struct Case {
    const char* what;
    double oldAxe, min, max;
    int maxBonus;
    std::deque<double> draws;
    double newAxe;
    std::string damageText;
    double soldFor;
  };
  const Case cases[] = {
      {"a draw below the old axe gives old + 1", 50, 20, 60, 0, {0.5}, 51, "51 (+1)", 40},
      {"an old axe above the maximum is replaced by a weaker one", 300, 100, 200, 0, {0.9, 0.25}, 125, "125 (-175)", 240},
      {"a sale of 12.5 rounds to the even 12", 15.625, 100, 200, 0, {0.5}, 150, "150 (+134)", 12},
      {"a sale of 20", 25, 100, 200, 0, {0.5}, 150, "150 (+125)", 20},
      {"the maximum carries its item bonus", 50, 100, 200, 50, {0.5}, 200, "200 (+150)", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData& save = rig.save();
    save.axeDamageV2 = c.oldAxe;
    save.softAmount = 1000;
    Record(UpgradeType::MinDamage).value = c.min;
    Record(UpgradeType::MaxDamage).value = c.max;
    // Written in every case, zero included, so that no bonus carries over from the case before.
    rig.customize->bonusToAmountMap[BonusType::MaxDamageIncrease] = c.maxBonus;
    QueuedDoubles::queue = c.draws;
    Open();
    // Calling both handlers directly skips the animation time. No success roll is queued, so the
    // expected success rests on what rig.random returns with nothing pushed.
    forge->OnForgeClick();
    forge->OnForgeAnimationFinished();
    EXPECT_DOUBLE_EQ(save.axeDamageV2, c.newAxe);
    EXPECT_EQ(Text(forge->successPrevDamageText), c.damageText);
    EXPECT_EQ(Text(forge->successOldAxeSoldForText), std::to_string(int(c.soldFor)));
    EXPECT_DOUBLE_EQ(save.softAmount, 1000 - 50 + c.soldFor);
    forge->Hide();
  }
}

TEST_F(ForgeTest, AMillionOrMoreShowsNoGain) {
  rig.save().axeDamageV2 = 10;
  Record(UpgradeType::MinDamage).value = 2'000'000;
  Record(UpgradeType::MaxDamage).value = 3'000'000;
  // A draw of 0 picks exactly the minimum, which keeps the expected damage a round 2 000 000.
  QueuedDoubles::queue = {0};
  Open();
  forge->OnForgeClick();
  forge->OnForgeAnimationFinished();
  EXPECT_DOUBLE_EQ(rig.save().axeDamageV2, 2'000'000);
  EXPECT_EQ(Text(forge->successPrevDamageText).find('('), std::string::npos) << Text(forge->successPrevDamageText);
}

// An odd count rounds up: 3 upgrades cost 2 steps (5 to 3) and 1 upgrade costs 1, even from index
// 0 down to -1. The value is the sum of that many table entries: 1+2+3 = 6 at index 3, and 0 at
// -1. The middle case expects 15 although the first left 6, so the value is recomputed even when
// no step is lost.
TEST_F(ForgeTest, EveryTwoDamageUpgradesSinceTheLastSuccessCostAFitnessStep) {
  struct Case {
    int count, levelDiff, levelDiffAfter;
    double valueAfter;
  };
  for (const Case& c : {Case{3, 5, 3, 6}, Case{0, 5, 5, 15}, Case{1, 0, -1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " upgrades at index " << c.levelDiff);
    Fitness().fitnessLevelDiffThreatCount = c.count;
    Fitness().levelDiff = c.levelDiff;
    rig.save().softAmount = 1000;
    Open();
    forge->OnForgeClick();
    forge->OnForgeAnimationFinished();
    EXPECT_EQ(Fitness().levelDiff, c.levelDiffAfter);
    EXPECT_DOUBLE_EQ(Fitness().value, c.valueAfter);
    EXPECT_EQ(Fitness().fitnessLevelDiffThreatCount, 0);
    forge->Hide();
  }
}

TEST_F(ForgeTest, AnUnaffordablePriceStartsNothingAndAPriceLostDuringTheAnimationMakesNoRoll) {
  rig.save().softAmount = 49;
  Open();
  EXPECT_FALSE(forge->upgradeButton->interactable);
  forge->OnForgeClick();
  EXPECT_FALSE(Shown("Transition"));
  EXPECT_EQ(rig.SoundsNamed("Animation_forge_main"), 0u);

  rig.wallet->AddSoft(1);  // WALLET_UPDATE makes the button live again
  EXPECT_TRUE(forge->upgradeButton->interactable);
  Press("ForgePopupButton");
  EXPECT_TRUE(Shown("Transition"));
  // Leaves 40 of the 50 needed. The price is checked and taken when the animation ends, not at the
  // click, which is why the balance below is 40 and no result panel appears.
  rig.wallet->SpendSoft(10);  // spent elsewhere while the hammer falls
  rig.random->PushFloat(0.05f);
  rig.runner.StepSeconds(scenes::kForgingSeconds + 0.2);
  EXPECT_FALSE(Shown("Transition"));
  EXPECT_FALSE(Shown("Success"));
  EXPECT_FALSE(Shown("Failure"));
  EXPECT_DOUBLE_EQ(rig.save().softAmount, 40);
  EXPECT_DOUBLE_EQ(rig.save().axeDamageV2, 50);
  EXPECT_EQ(rig.save().forgingLevel, 3);
  // Getting the pushed 0.05 back from the engine's generator shows that it was still waiting in
  // the queue.
  EXPECT_FLOAT_EQ(engine::Random::Range(0.f, 1.f), 0.05f);  // the roll was never drawn
}

// The item bonus is a percentage off: 50 less 10% is 45. A balance of 44 is therefore one short,
// and adding 1 reaches the price exactly, which is enough.
TEST_F(ForgeTest, PopupTextsAndThePriceWithItsItemBonus) {
  rig.customize->bonusToAmountMap[BonusType::ForgeReduceCost] = 10;
  rig.save().softAmount = 44;
  Open();
  EXPECT_EQ(Text(forge->minText), "100 <size=60%>");
  EXPECT_EQ(Text(forge->maxText), "200 <size=60%>");
  EXPECT_EQ(Text(forge->currentDamageText), "50 <size=80%>");
  EXPECT_EQ(Text(forge->successRateText), "10%");
  EXPECT_EQ(Text(forge->priceText), "45 <size=80%>");
  EXPECT_FALSE(forge->upgradeButton->interactable);
  rig.wallet->AddSoft(1);
  EXPECT_TRUE(forge->upgradeButton->interactable);
}

// The button needs three things: no tutorial running, no free luck already held, and either a
// ready advertisement or at least one gem. The icon depends on the gems alone, so it is checked
// even in the cases where the button is hidden.
TEST_F(ForgeTest, FreeLuckButtonShowsOnlyWhenItCanBeBought) {
  test_support::Advertisements ads(rig.engine, rig.runner);
  struct Case {
    bool tutorial;
    int forgeAdLuck;
    bool adReady;
    double gems;
    bool shown;
  };
  const Case cases[] = {
      {false, 0, true, 0, true},  {false, 0, false, 1, true}, {false, 0, false, 0, false},
      {false, 1, true, 1, false}, {true, 0, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " luck " << c.forgeAdLuck << " ad " << c.adReady
                                    << " gems " << c.gems);
    // Nothing removes the tutorial manager again, so a tutorial case has to stay last in the
    // table.
    if (c.tutorial) test_support::StartTutorialStep(*test_support::AddTutorialManager(rig.engine), 1);
    ads.service.ready = c.adReady;
    rig.save().forgeAdLuck = c.forgeAdLuck;
    rig.save().hardAmount = c.gems;
    Open();
    EXPECT_EQ(forge->freeButton->activeSelf(), c.shown);
    EXPECT_EQ(forge->freeIconSkip->activeSelf(), c.gems >= 1);
    EXPECT_EQ(forge->freeIconAd->activeSelf(), c.gems < 1);
    forge->Hide();
  }
}

TEST_F(ForgeTest, FreeLuckIsBoughtWithAGemOrEarnedByAnAdvertisementOfTheForge) {
  test_support::Advertisements ads(rig.engine, rig.runner);
  // An advertisement is ready as well, so the first press shows that a gem is spent in preference
  // to playing it.
  ads.Load();
  rig.save().hardAmount = 1;
  Open();
  Press("FreeLuckButton");
  EXPECT_DOUBLE_EQ(rig.save().hardAmount, 0);
  EXPECT_EQ(rig.save().forgeAdLuck, 1);
  EXPECT_EQ(Text(forge->successRateText), "100%");
  EXPECT_FALSE(forge->freeButton->activeSelf());
  EXPECT_TRUE(ads.service.shows.empty());

  rig.save().forgeAdLuck = 0;
  // The save was changed behind the popup's back, so it has to be refreshed before the button can
  // be pressed again.
  forge->UpdateData();
  Press("FreeLuckButton");
  EXPECT_EQ(ads.service.shows.size(), 1u);
  // A watched event that is merely broadcast earns nothing; the luck comes only with the delivery
  // of the advertisement requested by the press above.
  EventBroker::ExecuteEvent<AdType>(EventManagerEnum::AD_Watched, AdType::Basic);
  EXPECT_EQ(rig.save().forgeAdLuck, 0);
  ads.service.DeliverWatched(0.01);  // the advertisement the forge asked for
  EXPECT_EQ(rig.save().forgeAdLuck, 1);
}

// The forge is heard opening, forging, failing or succeeding, and its sounds stop with each panel.
TEST_F(ForgeTest, SuccessPanelClosesThePopupAndCountsTheQuestFailurePanelOnlyItself) {
  QuestSaveData& quest = test_support::RunQuest(*rig.customize, *rig.dataManager->gameData->gameData, rig.save(),
                                                QuestType::SUCCESSFULLY_FORGE);
  quest.goal = 1;
  // A reference, so the later checks read the current count and not the one from before the
  // forges.
  const int& finished = rig.save().finishedQuests;
  // The game loop's rate check, due at every forge count from 3 on, prompts a second after it ran.
  UIPopupEnjoyingGame* ratePrompt = nullptr;
  {
    engine::Engine::BuildScope scope(rig.engine);
    rig.engine.Create("GameManager")->AddComponent<GameManager>();
    scenes::BuildEnjoyingGamePopup(rig.engine, rig.sceneParts());
    ratePrompt = rig.popups->enjoyingGamePopup.get();
  }
  rig.settings().ratePopupAfterSuccessfulForge = 3;
  rig.settings().ratePopupRepeatIfNegative = 1;
  using Sounds = std::vector<std::string>;

  Open();
  EXPECT_EQ(rig.sounds, Sounds{"Animation_forge_start"});
  rig.random->PushFloat(0.5f);  // fails at luck 10
  ForgeOnce();
  Press("FailureOk");
  rig.runner.StepSeconds(0.5);
  EXPECT_EQ(rig.sounds,
            (Sounds{"Animation_forge_start", "Animation_forge_main", "Animation_forge_fail", "Animation_forge_stop"}));
  rig.sounds.clear();
  EXPECT_FALSE(Shown("Failure"));
  EXPECT_TRUE(forge->IsOpen());
  // Together with the 0.5 s above this passes the one-second delay of the prompt, so its absence
  // means that a failed forge does not ask for a rating.
  rig.runner.StepSeconds(0.6);
  EXPECT_FALSE(ratePrompt->IsOpen());
  EXPECT_EQ(finished, 0);

  // The popup stayed open after the failure, so this second forge begins without the opening
  // sound, as the list below expects.
  rig.random->PushFloat(0.05f);
  ForgeOnce();
  ASSERT_TRUE(Shown("Success"));
  EXPECT_EQ(finished, 0);  // the quest follows the dismissal, not the forge
  Press("SuccessOk");
  // The old axe's sale is heard from the wallet.
  EXPECT_EQ(rig.sounds, (Sounds{"Animation_forge_main", "Coins", "Animation_forge_success", "Animation_forge_stop"}));
  EXPECT_EQ(quest.currentValue, 1);
  EXPECT_EQ(finished, 1);
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(forge->IsOpen());
  EXPECT_FALSE(forge->gameObject().activeSelf());
  EXPECT_FALSE(ratePrompt->IsOpen());
  // Brings the time since the OK press to 1.1 s, just past the prompt's delay; at 0.5 s it was
  // still closed.
  rig.runner.StepSeconds(0.6);
  EXPECT_TRUE(ratePrompt->IsOpen());
}

TEST_F(ForgeTest, TutorialForgeSucceedsWithItsFixedDamageAndFinishesTheStep) {
  // The tutorial has come to its forge step, pointing at the forge button of the main screen.
  game::TutorialManager& tutorial = *test_support::AddTutorialManager(rig.engine);
  tutorial.forgeMenu = rig.engine.Create("ForgeButton");
  tutorial.forgePopupButton = &forge->upgradeButton->gameObject();
  // Steps 1 and 2 count as finished, so the tutorial resumes at step 3, the forge.
  rig.save().tutorialStep = {1, 2};
  tutorial.SetupSteps();
  rig.runner.StepSeconds(1.6);
  ASSERT_EQ(tutorial.CurStep(), 3);
  rig.settings().tutorialAxeDamage = 25;
  rig.save().axeDamageV2 = 10;
  rig.save().forgingLevel = 5;
  QueuedDoubles::queue = {0.9};
  Open();
  // With five forges done and luck 10 this roll would normally fail, and the queued 0.9 would give
  // 190 damage. The tutorial overrides both: the forge succeeds with the 25 from the settings.
  rig.random->PushFloat(1.f);
  ForgeOnce();
  EXPECT_DOUBLE_EQ(rig.save().axeDamageV2, 25);
  EXPECT_EQ(rig.save().tutorialStep, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(tutorial.CurStep(), 3);  // the farewell waits for the screen to close
  rig.runner.StepSeconds(1.6);
  EXPECT_EQ(tutorial.CurStep(), 3);
  forge->Hide();
  rig.runner.StepSeconds(1.6);
  EXPECT_EQ(tutorial.CurStep(), 4);
}

}  // namespace
