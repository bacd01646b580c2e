// The quest cycle of the customize manager: the goal a new quest draws, the start, resume and draw
// rules, the manager's own counters (map level and chainsaw), the finish and the claim, the
// category achievement retried after an unconfirmed report, and a running quest kept across a save.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/save/save_file.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/wallet_customize_rig.hpp"
#include "support/quest_reward_screen.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/service_slot.hpp"

using namespace game;

namespace {

using gameplay_test::EventCounter;
using gameplay_test::GameRig;

CustomizeItem Item(int id, CustomizeCategory category = CustomizeCategory::Head) {
  CustomizeItem item;
  item.id = id;
  item.title = "item." + std::to_string(id);
  item.category = category;
  return item;
}

QuestData Template(int id, QuestType type, int from = 3, int to = 5) { return {id, "", type, from, to}; }

class QuestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      manager = rig.engine.Create("Customize")->AddComponent<CustomizeManager>();
      sidebar = rig.engine.Create("QuestButton");
      badge = rig.engine.Create("Badge", sidebar);
    }
    manager->questsSidebarObject = sidebar;
    manager->questsSidebarNotificationObject = badge;
    badge->SetActive(false);
    rig.content().settings.emplace().questsFeatureUnlock = 2;
    rig.content().customizeItems = std::vector{Item(1), Item(2), Item(3, CustomizeCategory::Torso)};
    rig.save().level = 1;
    EventCounter::Listen<EventManagerEnum::QUEST_FINISHED>();
  }

  QuestSaveData& record() { return rig.save().questSaveData; }
  void Quests(std::vector<QuestData> quests) { rig.content().quests = std::move(quests); }
  void Own(std::vector<int> ids) {
    for (int id : ids) rig.save().acquiredCustomizeItems.push_back({id, false, CustomizeCategory::Head});
  }

  GameRig rig;
  CustomizeManager* manager = nullptr;
  engine::GameObject* sidebar = nullptr;
  engine::GameObject* badge = nullptr;
};

TEST_F(QuestTest, ANewQuestDrawsItsGoalAndAdjustsItToThePlayer) {
  struct Case {
    QuestType type;
    int drawn;  // the goal drawn from 3 to 5
    int level;
    int goal, progressGoal, enemyId;
    double goalCoins;
  };
  const Case cases[] = {
      {QuestType::KILL_ENEMIES, 4, 7, 4, 0, 0, 0},
      {QuestType::KILL_ENEMY, 3, 2, 3, 0, 2, 0},     // the spot is the level
      {QuestType::KILL_ENEMY, 3, 60, 3, 0, 144, 0},  // past spot 44: the id of the enemy there
      {QuestType::REACH_MAP_LEVEL, 5, 10, 15, 0, 0, 0},
      {QuestType::REACH_MAP_LEVEL, 5, 42, 44, 0, 0, 0},  // never past the last spot
      {QuestType::REACH_TRADE_LEVEL, 4, 0, 4 + 6, 4, 0, 0},  // from the upgrade's level on
      {QuestType::REACH_AUTOSWING_LEVEL, 3, 0, 3 + 2, 3, 0, 0},
      {QuestType::EARN_COINS, 5, 0, 5, 0, 0, 400 * 0.05},
      {QuestType::UPGRADE_LUCK, 3, 0, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Quests({Template(9, c.type)});
    rig.content().enemies = std::vector<EnemyData>(50);
    for (int i = 0; i < 50; ++i) (*rig.content().enemies)[size_t(i)].id = 100 + i;
    rig.save().level = c.level;
    rig.save().softAmount = 400;
    rig.save().upgradeSaveData.assign(2, {});
    rig.save().upgradeSaveData[0].upgradeType = UpgradeType::Trading;
    rig.save().upgradeSaveData[0].level = 6;
    rig.save().upgradeSaveData[1].upgradeType = UpgradeType::Fitness;
    rig.save().upgradeSaveData[1].level = 2;
    record() = {};
    record().finishedQuestId = 8;  // dropped with the old record
    rig.random->PushInt(c.drawn);
    const Quest quest(9);
    EXPECT_EQ(quest.Type(), c.type);
    EXPECT_EQ(record().questId, 9);
    EXPECT_EQ(record().goal, c.goal);
    EXPECT_EQ(record().progressGoal, c.progressGoal);
    EXPECT_EQ(record().enemyId, c.enemyId);
    EXPECT_DOUBLE_EQ(record().goalCoins, c.goalCoins);
    EXPECT_EQ(record().finishedQuestId, 0);
  }
}

// A coin goal of many times a balance near the largest number is the largest number, not infinity,
// so that a count kept finite can still reach it.
TEST_F(QuestTest, ACoinGoalPastTheLargestNumberIsTheLargestNumber) {
  Quests({Template(9, QuestType::EARN_COINS, 500, 500)});
  rig.save().softAmount = 1e308;
  rig.random->PushInt(500);
  const Quest quest(9);
  EXPECT_EQ(record().goalCoins, std::numeric_limits<double>::max());
}

TEST_F(QuestTest, AQuestForTheRecordsOwnIdAFinishedRecordOrAnUnknownIdLeavesTheRecord) {
  Quests({Template(1, QuestType::KILL_ENEMIES), Template(2, QuestType::USE_CHAINSAW)});
  record() = {1, 0, 2, 4, 0, 0, 0, 0, false};
  const QuestSaveData running = record();
  EXPECT_EQ(Quest(1).Type(), QuestType::KILL_ENEMIES);  // resumed
  EXPECT_EQ(Quest(5).Type(), QuestType::NONE);           // no such template
  EXPECT_EQ(record(), running);
  record().finished = true;
  Quest(2);
  EXPECT_EQ(record().questId, 1);
}

TEST_F(QuestTest, InitializeStartsOrResumesTheQuestTheRecordNames) {
  struct Case {
    const char* what;
    QuestSaveData saved;
    std::vector<int> draws;  // a new quest's index in the list and its goal
    int expectQuestId;   // the record's after Initialize
    QuestType expectType;  // of the current quest
    bool expectFinished;
  };
  const Case cases[] = {
      {"fresh save: quest 1", {}, {4}, 1, QuestType::KILL_ENEMIES, false},
      {"running: resumed", {2, 0, 1, 3, 0, 0, 0, 0, false}, {}, 2, QuestType::USE_CHAINSAW, false},
      {"finished, reward waiting: shown finished", {-1, 2, 3, 3, 0, 0, 0, 0, true}, {}, -1, QuestType::USE_CHAINSAW, true},
      {"finished without an id: a new quest", {-1, 0, 0, 0, 0, 0, 0, 0, true}, {1, 4}, 2, QuestType::USE_CHAINSAW, false},
      {"no quest: stays so", {-1, 0, 0, 0, 0, 0, 0, 0, false}, {}, -1, QuestType::NONE, false},
      {"unknown id: the first quest keeps the progress", {77, 0, 2, 9, 0, 0, 0, 0, false}, {}, 1, QuestType::KILL_ENEMIES, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Quests({Template(1, QuestType::KILL_ENEMIES), Template(2, QuestType::USE_CHAINSAW)});
    manager->currentQuest.reset();
    record() = c.saved;
    for (int draw : c.draws) rig.random->PushInt(draw);
    manager->Initialize(false);
    EXPECT_EQ(record().questId, c.expectQuestId);
    EXPECT_EQ(manager->GetQuestType(), c.expectType);
    EXPECT_EQ(manager->IsQuestActive(), c.expectType != QuestType::NONE);
    EXPECT_EQ(record().finished, c.expectFinished);
    if (c.saved.questId == 77) {
      EXPECT_EQ(record().goal, 9);  // the kept progress
    }
  }
}

TEST_F(QuestTest, TheQuestEntryShowsFromTheFeatureLevelWithItsBadgeRaisedAtThatLevel) {
  Quests({Template(1, QuestType::KILL_ENEMIES)});
  rig.save().level = 0;  // below the unlock at the 1-based level 2
  manager->Initialize(false);
  EXPECT_FALSE(sidebar->activeSelf());
  EXPECT_FALSE(manager->currentQuest.has_value());
  EXPECT_EQ(record().questId, 0);

  rig.save().level = 1;
  manager->Initialize(false);
  EXPECT_TRUE(sidebar->activeSelf());
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_TRUE(rig.save().questsFeatureUnlocked);
  EXPECT_EQ(record().questId, 1);

  badge->SetActive(false);  // the screen lowers it and clears the flag
  rig.save().questsFeatureUnlocked = false;
  rig.save().level = 2;
  manager->Initialize(false);
  EXPECT_FALSE(badge->activeSelf());

  rig.content().customizeItems->clear();  // no items to win: no quest entry
  manager->Initialize(false);
  EXPECT_FALSE(sidebar->activeSelf());
}

TEST_F(QuestTest, TheDrawNeverLoopsAndEndsWithTheItems) {
  // The only quest is the running one: it goes on with its progress.
  Quests({Template(4, QuestType::KILL_ENEMIES)});
  record() = {4, 0, 2, 5, 0, 0, 0, 0, false};
  manager->StartNewQuest();
  EXPECT_EQ(record().questId, 4);
  EXPECT_EQ(record().currentValue, 2);
  EXPECT_EQ(manager->GetQuestType(), QuestType::KILL_ENEMIES);

  // Drawing the running quest again takes another one instead.
  Quests({Template(4, QuestType::KILL_ENEMIES), Template(5, QuestType::SUCCESSFULLY_FORGE)});
  rig.random->PushInt(0);  // quest 4, the running one
  rig.random->PushInt(0);  // the first of the others
  manager->StartNewQuest();
  EXPECT_EQ(record().questId, 5);

  // No quests at all: none is active.
  Quests({});
  record() = {-1, 5, 0, 0, 0, 0, 0, 0, true};
  manager->StartNewQuest();
  EXPECT_FALSE(manager->IsQuestActive());
  EXPECT_FALSE(record().finished);

  // Every item owned: no quest, for good.
  Quests({Template(4, QuestType::KILL_ENEMIES)});
  Own({1, 2, 3});
  record() = {-1, 4, 3, 3, 0, 0, 0, 0, true};
  manager->StartNewQuest();
  EXPECT_FALSE(manager->IsQuestActive());
  EXPECT_EQ(record().questId, -1);
  EXPECT_FALSE(record().finished);
  manager->Initialize(false);
  EXPECT_FALSE(manager->IsQuestActive());
}

TEST_F(QuestTest, TheManagersCountersFinishTheirQuestOnce) {
  struct Case {
    QuestType type;
    EventManagerEnum hook;
    int goal;
    int hooksToFinish;
  };
  const Case cases[] = {
      {QuestType::USE_CHAINSAW, EventManagerEnum::CHAINSAW_DEACTIVATED, 2, 2},
      {QuestType::REACH_MAP_LEVEL, EventManagerEnum::NEW_ENEMY, 3, 2},  // from level 1 to 3
      {QuestType::KILL_ENEMIES, EventManagerEnum::CHAINSAW_DEACTIVATED, 1, 0},  // not this hook's type
      {QuestType::UPGRADE_AUTOSWING, EventManagerEnum::NEW_ENEMY, 1, 0},         // counted by nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Quests({Template(6, c.type)});
    rig.save().level = 1;
    rig.save().finishedQuests = 0;
    record() = {6, 0, 0, c.goal, 0, 0, 0, 0, false};
    manager->Initialize(false);
    EventCounter::fired.clear();
    for (int i = 0; i < 4; ++i) {
      if (c.hook == EventManagerEnum::NEW_ENEMY) {
        rig.save().level += 1;
        EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, false);
      } else {
        EventBroker::ExecuteEvent(c.hook);
      }
      const bool finished = c.hooksToFinish > 0 && i + 1 >= c.hooksToFinish;
      EXPECT_EQ(record().finished, finished) << i;
    }
    const bool finishes = c.hooksToFinish > 0;
    EXPECT_EQ(rig.save().finishedQuests, finishes ? 1 : 0);
    EXPECT_EQ(EventCounter::Times(EventManagerEnum::QUEST_FINISHED), finishes ? 1u : 0u);
    EXPECT_EQ(record().finishedQuestId, finishes ? 6 : 0);
    // A finished quest stays shown until its claim.
    EXPECT_EQ(manager->GetQuestType(), c.type);
  }
}

TEST_F(QuestTest, TheClaimGivesAnItemAndStartsTheNextQuestWithAFreshGoal) {
  test_support::QuestRewardScreen reward(rig.engine);
  Quests({Template(1, QuestType::KILL_ENEMIES), Template(2, QuestType::USE_CHAINSAW)});
  record() = {-1, 1, 3, 3, 0, 0, 0, 0, true};
  manager->Initialize(false);
  rig.random->PushInt(1);  // item 2
  rig.random->PushInt(0);  // quest 1 again: the record holds no id, so it may come back
  rig.random->PushInt(5);  // its goal
  manager->ClaimNewItemAndStartNewQuest();
  EXPECT_EQ(reward.TakeShown(), "item.2");
  EXPECT_TRUE(reward.popup->IsOpen());
  EXPECT_EQ(record(), (QuestSaveData{1, 0, 0, 5, 0, 0, 0, 0, false}));
  EXPECT_TRUE(manager->IsQuestActive());
}

TEST_F(QuestTest, ProgressWithAGoalOfZeroIsEmpty) {
  struct Case {
    QuestType type;
    QuestSaveData saved;
    float fraction;
  };
  const Case cases[] = {
      {QuestType::KILL_ENEMIES, {1, 0, 3, 0, 0, 0, 0, 0, false}, 0.f},
      {QuestType::EARN_COINS, {1, 0, 0, 0, 0, 5, 0, 0, false}, 0.f},
      {QuestType::REACH_LUCK_LEVEL, {1, 0, 0, 3, 0, 0, 1, 0, false}, 0.f},  // progressGoal 1: a goal of 0
      {QuestType::KILL_ENEMIES, {1, 0, 1, 4, 0, 0, 0, 0, false}, 0.25f},
      {QuestType::EARN_COINS, {1, 0, 0, 0, 10, 25, 0, 0, false}, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Quests({Template(1, c.type)});
    record() = c.saved;
    EXPECT_FLOAT_EQ(Quest(1).GetProgress().Fraction(), c.fraction);
  }
}

TEST_F(QuestTest, AnUnconfirmedCategoryAchievementIsReportedAgainAtTheNextDataLoaded) {
  platform::RecordingGamesService games;
  platform::ServiceSlot<platform::GamesService>::Scope installed(games);
  Achievements torso;
  torso.achievementType = AchievementType::UnlockedAllTorsoItems;
  torso.goals = std::vector<AchievementsGoals>{{0, "torso", ""}};
  Achievements head;
  head.achievementType = AchievementType::UnlockedAllHeadItems;
  head.goals = std::vector<AchievementsGoals>{{0, "head", ""}};
  rig.content().achievements = std::vector{torso, head};
  rig.save().achievements = std::vector<std::string>{};

  games.reportsSucceed = false;
  rig.random->PushInt(2);  // item 3 completes the torso
  manager->ClaimNewItem();
  EXPECT_EQ(games.calls, std::vector<std::string>{"Progress torso 100"});
  EXPECT_TRUE(rig.save().achievements->empty());

  games.reportsSucceed = true;
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
  EXPECT_EQ(games.calls, (std::vector<std::string>{"Progress torso 100", "Progress torso 100"}));
  EXPECT_EQ(*rig.save().achievements, std::vector<std::string>{"torso"});
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);  // recorded: not reported again
  EXPECT_EQ(games.calls.size(), 2u);
}

TEST_F(QuestTest, ARunningQuestResumesWithItsGoalAndProgressAfterASaveAndLoad) {
  Quests({Template(1, QuestType::EARN_COINS), Template(2, QuestType::USE_CHAINSAW)});
  record() = {-1, 0, 0, 0, 0, 0, 0, 0, true};  // finished without an id: a new quest is drawn
  rig.random->PushInt(1);  // quest 2
  rig.random->PushInt(4);  // its goal
  manager->Initialize(false);
  ASSERT_EQ(record().questId, 2);
  ASSERT_EQ(record().goal, 4);
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);

  const std::vector<uint8_t> bytes = SerializeSave(rig.save());
  std::optional<SaveData> loaded = DecodeSave(bytes);
  ASSERT_TRUE(loaded);
  rig.save() = std::move(*loaded);
  manager->currentQuest.reset();
  rig.random->PushInt(9);  // a redraw would take this goal
  manager->Initialize(false);
  EXPECT_EQ(manager->GetQuestType(), QuestType::USE_CHAINSAW);
  EXPECT_EQ(record(), (QuestSaveData{2, 0, 1, 4, 0, 0, 0, 0, false}));
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);
  EXPECT_TRUE(record().finished);
  EXPECT_EQ(record().finishedQuestId, 2);
}

}  // namespace
