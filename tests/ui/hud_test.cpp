/*
 * Checks the HUD by firing broker events, pressing buttons by name and reading back texts, active
 * flags and animator states. The fixture builds the HUD first, hands it to the builders of the
 * forge popup and the games service screen, then steps one frame so the widgets have started
 * before a test looks at them. Tests write balances and flags straight into the rig's save and
 * then fire an event to make the HUD show them. Handlers run inside that call, so texts and badges
 * are checked without a step, while animations need frames. The last test puts the HUD on a battle
 * scene, where real kills feed the unlock counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gameplay/battle_scene.hpp"
#include "core/animation_hash.hpp"
#include "engine/log.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/service_slot.hpp"
#include "scenes/forge_popup_builder.hpp"
#include "scenes/games_service_screen_builder.hpp"
#include "scenes/hud_builder.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "support/screen_fixture.hpp"
#include "support/tutorial_at_step.hpp"

using namespace game;

namespace {

class HudTest : public ::testing::Test, public test_support::ScreenFixture {
 protected:
  void SetUp() override {
    table["en"] = {{"enemy.unlock", "{0} left to unlock"},
                   {"num.million", "Million"},
                   {"games_service.leaderboards", "Boards"},
                   {"games_service.last_score", "last {0}"},
                   {"games_service.unlocked", "done"}};
    rig.dataManager->translations.Install(&table);
    game::InstalledContent::Current().translations = &rig.dataManager->translations;
    // The list has a single entry, which names the millions: 2'500'000 is written as 2.5 followed
    // by the translation of this key.
    rig.dataManager->gameData->gameData->settings->largeNumberNames = std::vector<std::string>{"num.million"};
    rig.settings().questsFeatureUnlock = 4;
    {
      // The braces end the build scope before the step below runs the first frame.
      engine::Engine::BuildScope scope(rig.engine);
      hud = scenes::BuildHud(rig.engine, rig.canvas);
      scenes::GameSceneParts parts = rig.sceneParts();
      // Has to be set before the two calls below, since they receive the HUD only through parts.
      parts.hud = hud;
      scenes::BuildForgePopup(rig.engine, parts);
      scenes::BuildGamesServiceScreen(rig.engine, parts);
    }
    rig.runner.Step();  // started: the map badge and the counter are hidden
  }

  void DataLoaded() { EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED); }
  // Takes the total and the kills so far, not the remainder. The counter subtracts: 10 and 3 read
  // "7 left to unlock".
  void ToUnlock(int toDestroy, int destroyed) {
    EventBroker::ExecuteEvent<int, int>(EventManagerEnum::ENEMY_TO_UNLOCK, toDestroy, destroyed);
  }
  UINotificationNumberEnemy& Counter() { return *hud.sideButtons->notificationEnemy; }
  bool CounterShown() { return Counter().gameObject().activeSelf(); }
  // Not a pure read: each call advances the game by one frame, so a trigger set just before it has
  // been taken up when the state is read. Gives "?" when the animator is in none of the listed
  // states.
  std::string CounterState() {
    rig.runner.Step();  // the animator takes its triggers in its update
    const auto info = Counter().animator->GetCurrentAnimatorStateInfo(0);
    for (const char* name : {"Appear", "Shown", "Pulse", "Closing"})
      if (info.IsName(name)) return name;
    return "?";
  }

  // Installed by address in SetUp, so it has to outlive that call and cannot be a local there.
  TranslationTable table;
  scenes::HudWidgets hud;
};

TEST_F(HudTest, CurrencyBarShowsBothBalancesWithAnOpenSizeTagAndBumpsOnCoins) {
  struct Case {
    double soft, hard;
    std::string softText, hardText;
  };
  // The size tag is left open so that a number name after it is drawn at that size; below a
  // million nothing follows it. Thousands are grouped with a space, as in 12 345.
  const Case cases[] = {
      {0, 0, "0 <size=40>", "0 <size=40>"},
      {999, 12345, "999 <size=40>", "12 345 <size=40>"},
      {2'500'000, 1, "2.5 <size=40>Million", "1 <size=40>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.softText);
    rig.save().softAmount = c.soft;
    rig.save().hardAmount = c.hard;
    DataLoaded();
    EXPECT_EQ(hud.topHud->textSoft->text(), c.softText);
    EXPECT_EQ(hud.topHud->textHard->text(), c.hardText);
  }
  // Set without an event, so the bar still shows the last row's balance. The expected 15 therefore
  // proves that AddSoft itself redraws the text, from 10 + 5.
  rig.save().softAmount = 10;
  rig.wallet->AddSoft(5);  // WALLET_UPDATE redraws, WALLET_UPDATE_SOFT bumps the counter
  EXPECT_EQ(hud.topHud->textSoft->text(), "15 <size=40>");
  // Checked before any step, because the animator's next update would consume the trigger.
  EXPECT_TRUE(hud.topHud->animatorSoft->IsTriggerSet(AnimationHash::Active));
}

TEST_F(HudTest, UnlockCounterShowsTheKillsStillNeededAndClosesOnEnemyChange) {
  ToUnlock(10, 0);
  EXPECT_FALSE(CounterShown());
  ToUnlock(10, 3);
  EXPECT_TRUE(CounterShown());
  EXPECT_EQ(Counter().textCut->text(), "7 left to unlock");
  EXPECT_EQ(CounterState(), "Appear");
  // Lets the appear animation finish, so that the next count pulses a counter already on show.
  rig.runner.StepSeconds(0.3);
  ToUnlock(10, 4);
  EXPECT_EQ(Counter().textCut->text(), "6 left to unlock");
  EXPECT_EQ(CounterState(), "Pulse");

  // A level change closes the counter and, in the same fire chain, gives it a new count: it stays.
  EventBroker::ExecuteEvent(EventManagerEnum::ENEMY_CHANGE);
  ToUnlock(10, 5);
  // The same wait after the next ENEMY_CHANGE does hide the counter, so being shown here means the
  // close was called off and is not merely pending.
  rig.runner.StepSeconds(0.5);
  EXPECT_TRUE(CounterShown());
  EXPECT_EQ(Counter().textCut->text(), "5 left to unlock");

  EventBroker::ExecuteEvent(EventManagerEnum::ENEMY_CHANGE);
  EXPECT_TRUE(CounterShown());  // closing, until its animation ends
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(CounterShown());

  ToUnlock(10, 3);
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_ACTIVATED);
  EXPECT_FALSE(CounterShown());  // at once
}

TEST_F(HudTest, NewEnemyShowsTheMapBadgeOutsideTheTutorialUntilTheMapIsOpened) {
  engine::GameObject& badge = *hud.sideButtons->notificationMap;
  EXPECT_FALSE(badge.activeSelf());
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, false);
  EXPECT_TRUE(badge.activeSelf());
  Press("MapButton");  // the map screen is not there yet: only the badge goes
  EXPECT_FALSE(badge.activeSelf());

  // Raises the badge again before the tutorial starts, so the hidden badge checked below was
  // really taken down. During the tutorial an event carrying false leaves it hidden, and one
  // carrying true shows it.
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, false);
  test_support::StartTutorialStep(*test_support::AddTutorialManager(rig.engine), 1);
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, false);
  EXPECT_FALSE(badge.activeSelf());
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, true);
  EXPECT_TRUE(badge.activeSelf());
}

TEST_F(HudTest, SettingsAndQuestBadgesFollowTheSave) {
  struct Case {
    int level;
    bool seen;
    bool newItem;
    bool questFinished;
    bool questsUnlocked;  // the quests have just opened and their screen was not seen yet
    bool settingsBadge, questsBadge;
  };
  // Rows two and four share level 5 and differ only in seen and newItem, and both badges change
  // with them. Rows three and five light the quests badge alone, one through a finished quest and
  // the other through the newly opened feature, even at level 1.
  const Case cases[] = {
      {4, false, false, false, false, false, false}, {5, false, true, false, false, true, true},
      {6, true, false, true, false, false, true},    {5, true, false, false, false, false, false},
      {1, true, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " seen " << c.seen);
    SaveData& save = rig.save();
    save.level = c.level;
    save.persistentData->showedSettingsNotifications = c.seen;
    // Replaces the whole list with one fresh item, so no flag from an earlier row carries over.
    save.acquiredCustomizeItems.assign(1, CustomizeItemSaveData{});
    save.acquiredCustomizeItems[0].isNew = c.newItem;
    save.questSaveData.finished = c.questFinished;
    save.questsFeatureUnlocked = c.questsUnlocked;
    // Serves as the redraw for both badges, also in rows where no quest is finished.
    EventBroker::ExecuteEvent(EventManagerEnum::QUEST_FINISHED);
    EXPECT_EQ(hud.sideButtons->notificationSettings->activeSelf(), c.settingsBadge);
    EXPECT_EQ(hud.sideButtons->notificationQuests->activeSelf(), c.questsBadge);
  }
}

TEST_F(HudTest, SideButtonsOpenTheirScreensAndUnbuiltScreensDoNothing) {
  Press("ForgeButton");
  ASSERT_TRUE(rig.popups->forgePopup);
  EXPECT_TRUE(rig.popups->forgePopup->IsOpen());
  // Closed again so that the later IsOpen check can tell whether one of the other buttons reopened
  // it.
  rig.popups->forgePopup->Hide();

  engine::LogCapture log;
  for (const char* name : {"SettingsButton", "ShopButton", "UpgradeButton", "CustomizeButton", "TopShopButton"})
    Press(name);
  EXPECT_FALSE(rig.popups->forgePopup->IsOpen());
  EXPECT_TRUE(log.entries().empty());

  PopupManager::File(rig.popups->forgePopup, nullptr);  // an empty slot: the forge button does nothing either
  Press("ForgeButton");
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(HudTest, GamesServiceButtonsNeedTheSignInAndTheScreenListsTheService) {
  DataLoaded();
  EXPECT_FALSE(hud.socialButtons->leaderBoardsButton->activeSelf());
  EXPECT_FALSE(hud.socialButtons->upgradeButton->activeSelf());

  platform::RecordingGamesService service;
  // Declared after the service, so it is destroyed first and the slot's scope ends while the
  // service still exists.
  platform::ServiceSlot<platform::GamesService>::Scope installed(service);
  service.ReportScore(1234567, "total_forges", nullptr);
  service.ReportProgress("ach_<b>", 100, nullptr);
  GamesServiceScreen& screen = *hud.socialButtons->servicesScreen;
  // Reports a wrong row count without stopping, as a fatal assertion cannot be used in a lambda
  // that returns a value. With no rows it returns an empty list, so the comparison fails instead
  // of dereferencing null.
  const auto firstRow = [&screen] {
    const std::vector<const GamesServiceRowView*> rows = screen.Rows();
    EXPECT_EQ(rows.size(), 1u);
    const GamesServiceRowView* row = rows.empty() ? nullptr : rows.front();
    return row ? std::vector<std::string>{row->nameText->text(), row->valueText->text(), row->detailText->text()}
               : std::vector<std::string>{};
  };
  hud.socialButtons->ShowLeaderboardUI();
  rig.runner.StepSeconds(0.4);
  EXPECT_TRUE(screen.gameObject().activeSelf());
  // Every text comes from the translations; ids the content does not name stand as they are, and
  // scores are written as the game writes amounts.
  EXPECT_EQ(screen.titleText->text(), "Boards");
  EXPECT_EQ(firstRow(), (std::vector<std::string>{"total_forges", "1.23 <size=70%>Million</size>",
                                                  "last 1.23 <size=70%>Million</size>"}));
  // Called with the leaderboards still open: the same screen is refilled, and the count of one in
  // firstRow shows that the score row is gone.
  hud.socialButtons->OpenAchievementsUI();
  EXPECT_EQ(firstRow(), (std::vector<std::string>{"ach_?b?", "done", ""}));  // ids never style the text
  Press("ServicesCloseButton");
  rig.runner.StepSeconds(0.4);  // the close animation
  EXPECT_FALSE(screen.gameObject().activeSelf());
}

}  // namespace

namespace {

// On the battle scene of the enemy tests: the counter follows real kills and the chainsaw.
TEST(HudOnBattle, UnlockCounterComesBackAfterTheChainsawOnlyOnTheHighestLevel) {
  std::vector<battle::EnemySpec> specs(4);
  for (auto& s : specs) s.destroyToUnlockNext = 10;
  battle::BattleScene scene(specs);
  scenes::HudWidgets hud;
  {
    engine::Engine::BuildScope scope(scene.engine);
    engine::GameObject* canvas = scene.engine.Create("HudCanvas");
    canvas->AddComponent<engine::Canvas>();
    hud = scenes::BuildHud(scene.engine, canvas);
  }
  // Starts the HUD's widgets, which hides the counter, before the battle begins.
  scene.runner.Step();
  scene.Start();
  UINotificationNumberEnemy& counter = *hud.sideButtons->notificationEnemy;
  scene.KillAndWait();
  scene.KillAndWait();
  ASSERT_TRUE(counter.gameObject().activeSelf());
  // Two kills out of the ten needed leave 8.
  EXPECT_EQ(counter.amount(), 8);

  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_ACTIVATED);
  EXPECT_FALSE(counter.gameObject().activeSelf());
  // No kill happens in between, so the counter has to return with its old count of 8.
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);
  EXPECT_TRUE(counter.gameObject().activeSelf());
  EXPECT_EQ(counter.amount(), 8);

  // On an older level nothing is counted toward an unlock: the counter stays hidden.
  scene.dataManager->data.level = 1;
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_ACTIVATED);
  // The activation hides the counter at any level; it is this event that would bring it back on
  // the highest one.
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);
  EXPECT_FALSE(counter.gameObject().activeSelf());
}

}  // namespace
