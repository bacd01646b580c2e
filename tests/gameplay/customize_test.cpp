/*
 * Checks how worn items become bonus totals, how a claim wins a new item and reports finished body
 * parts, and the two percent helpers. The fixture tests write content (which items exist) and save
 * data (what is owned and worn) into one rig, then call the manager or raise a game event and read
 * back totals, save or recorded platform calls. GetBonus reads what the last rebuild summed, so
 * after editing content or save a rebuild has to run before the totals mean anything. Random
 * outcomes come from draws queued on the rig before the call that takes them.
 */
#include "gameplay/customize/customize_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.hpp"
#include "gameplay/customize/bonus_percent.hpp"
#include "gameplay/wallet_customize_rig.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/service_slot.hpp"
#include "support/quest_reward_screen.hpp"

using namespace game;

namespace {

using game::BonusType;
using game::CustomizeCategory;
using gameplay_test::EventCounter;
using gameplay_test::GameRig;
using Saved = game::CustomizeCategory;

// The title is built from the id, so the text on the reward screen tells which item was won: id 2
// shows as "item.2".
game::CustomizeItem Item(int id, CustomizeCategory category, BonusType type, int amount) {
  game::CustomizeItem item;
  item.id = id;
  item.title = "item." + std::to_string(id);
  item.category = category;
  item.bonusType = type;
  item.bonusAmount = amount;
  return item;
}

class CustomizeTest : public ::testing::Test {
 protected:
  // The inner braces end the build scope before Instance is checked, so the check sees the manager
  // as it stands after the build.
  void SetUp() override {
    {
      engine::Engine::BuildScope scope(rig.engine);
      manager = rig.engine.Create("Customize")->AddComponent<game::CustomizeManager>();
    }
    ASSERT_EQ(game::CustomizeManager::Instance.get(), manager);
    // Tests that compare exact rebuild counts count from here, so a rebuild added to the setup
    // after this line would shift their numbers.
    EventCounter::Listen<EventManagerEnum::BONUSES_RECALCULATED>();
  }

  // Keeps the save's order and repeats, so a comparison shows both a wrongly dropped id and a
  // duplicate left behind.
  std::vector<int> OwnedIds() {
    std::vector<int> ids;
    for (const auto& e : rig.save().acquiredCustomizeItems) ids.push_back(e.id);
    return ids;
  }
  // Returns -1 for a body part with nothing on it, which cannot be mistaken for an item because
  // the ids used here are positive.
  int ItemIn(CustomizeCategory c) {
    const game::CustomizeItem* item = manager->GetEqupiedItem(c);
    return item ? item->id : -1;
  }

  // Must stay above the reward screen, whose initializer takes the rig's engine: members are built
  // in declaration order and destroyed in reverse.
  GameRig rig;
  game::CustomizeManager* manager = nullptr;
  test_support::QuestRewardScreen reward{rig.engine};
};

TEST_F(CustomizeTest, TheRebuildSumsTheFirstWornItemOfEachBodyPartAndDropsWhatIsNotOwnedOrKnown) {
  rig.content().customizeItems = std::vector{
      Item(1, CustomizeCategory::Head, BonusType::CriticalDamageChance, 10),
      Item(2, CustomizeCategory::Head, BonusType::CoinReward, 5),
      Item(3, CustomizeCategory::Torso, BonusType::CoinReward, 7),
      Item(4, CustomizeCategory::Legs, BonusType::ShieldIgnore, 20),
      Item(5, CustomizeCategory::LeftHand, static_cast<BonusType>(42), 3),
  };
  // Id 99 is in no content item and appears in two separate places, so removing just the first
  // match would leave one behind.
  rig.save().acquiredCustomizeItems = {{1, false, Saved::Head}, {99, false, Saved::Legs}, {2, false, Saved::Head},
                                       {3, false, Saved::Torso}, {99, false, Saved::Legs}, {4, false, Saved::Legs},
                                       {5, false, Saved::LeftHand}};
  rig.save().equpiedItemsSaveData = {
      {1, Saved::Head},
      {2, Saved::Head},                        // a second head: not counted
      {3, Saved::Torso},
      {2, Saved::Legs},                        // the saved slot decides where, the item which bonus
      {5, Saved::LeftHand},                    // a bonus number without a name still sums
      {4, static_cast<Saved>(9)},              // no such body part
      {77, Saved::RightHand},                  // not owned
  };
  EXPECT_EQ(manager->GetBonus(BonusType::CriticalDamageChance), 0);  // nothing until the first rebuild
  engine::LogCapture log;
  manager->SetupEqupiedItems();

  EXPECT_EQ(manager->GetBonus(BonusType::CriticalDamageChance), 10);
  // 7 from item 3 on the torso plus 5 from item 2, a head item that the save puts on the legs.
  EXPECT_EQ(manager->GetBonus(BonusType::CoinReward), 12);
  EXPECT_EQ(manager->GetBonus(static_cast<BonusType>(42)), 3);
  // Item 4 would give 20, but its saved slot is 9, so it adds nothing.
  EXPECT_EQ(manager->GetBonus(BonusType::ShieldIgnore), 0);
  EXPECT_EQ(manager->bonusToAmountMap.size(), 12u);  // the eleven named types and the stray one
  EXPECT_EQ(manager->equpiedItems.size(), 6u);
  EXPECT_EQ(ItemIn(CustomizeCategory::Head), 1);
  EXPECT_EQ(ItemIn(CustomizeCategory::Legs), 2);
  EXPECT_EQ(ItemIn(CustomizeCategory::Earring), -1);
  EXPECT_EQ(ItemIn(CustomizeCategory::RightHand), -1);

  EXPECT_EQ(OwnedIds(), (std::vector{1, 2, 3, 4, 5}));  // the unknown id, listed twice, goes twice
  // Seven worn rows less the one for item 77. The second head and the row with slot 9 stay saved
  // although they do not count.
  EXPECT_EQ(rig.save().equpiedItemsSaveData.size(), 6u);
  EXPECT_EQ(EventCounter::Times(EventManagerEnum::BONUSES_RECALCULATED), 1u);
  EXPECT_TRUE(log.Contains("Bonuses recalculated"));
}

TEST_F(CustomizeTest, DataLoadedEquippingAndNewEnemiesRebuildWhileEnabled) {
  rig.content().customizeItems = std::vector{Item(1, CustomizeCategory::Torso, BonusType::CauldronFill, 2)};
  rig.save().acquiredCustomizeItems = {{1, false, Saved::Torso}};
  rig.save().equpiedItemsSaveData = {{1, Saved::Torso}};
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
  EXPECT_EQ(manager->GetBonus(BonusType::CauldronFill), 2);
  rig.save().equpiedItemsSaveData.clear();
  // Clearing the save changes no total by itself; the event does. The result is 0 because a
  // rebuild sums anew instead of adding to the old total.
  EventBroker::ExecuteEvent(EventManagerEnum::EQUIPED_ITEM);
  EXPECT_EQ(manager->GetBonus(BonusType::CauldronFill), 0);
  // The worn list is still empty here, so the totals cannot show this rebuild; the third count is
  // the evidence for it.
  EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, false);
  EXPECT_EQ(EventCounter::Times(EventManagerEnum::BONUSES_RECALCULATED), 3u);

  manager->gameObject().SetActive(false);
  EXPECT_EQ(EventBroker::ListenerCount(EventManagerEnum::EQUIPED_ITEM), 0u);
  EXPECT_EQ(EventBroker::ListenerCount(EventManagerEnum::NEW_ENEMY), 0u);
}

TEST_F(CustomizeTest, ACriticalHitAddsHalfTheAxeWhenTheDrawFallsBelowTheChance) {
  struct Case {
    int chance;  // percent
    float draw;
    double extra;
  };
  const Case cases[] = {
      {0, 0.f, 0},        // no chance never hits, though the draw is still made
      {7, 0.07f, 0},      // equal is not below
      {7, 0.069f, 20},
      {100, 1.f, 0},      // a sure chance misses only the very top of the draw
      {100, 0.999f, 20},
      {150, 1.f, 20},
  };
  // The amount of 0 is only a start: the loop overwrites it in the content with the chance of the
  // case.
  rig.content().customizeItems = std::vector{Item(1, CustomizeCategory::Earring, BonusType::CriticalDamageChance, 0)};
  rig.save().acquiredCustomizeItems = {{1, false, Saved::Earring}};
  rig.save().equpiedItemsSaveData = {{1, Saved::Earring}};
  rig.save().axeDamageV2 = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chance << "% with a draw of " << c.draw);
    (*rig.content().customizeItems)[0].bonusAmount = c.chance;
    // The chance is read from the summed totals, so the new amount has to be rebuilt into them
    // before the roll.
    manager->SetupEqupiedItems();
    rig.random->PushFloat(c.draw);
    rig.random->PushFloat(0.5f);  // left for the next case unless this one drew
    EXPECT_DOUBLE_EQ(manager->CriticalDamageBonus(), c.extra);
    // Getting 0.5 back proves that exactly one draw was taken: with none, the case's own draw
    // would come out here, and with two the 0.5 would be gone.
    EXPECT_EQ(rig.random->Range(0.f, 1.f), 0.5f);
  }
}

TEST_F(CustomizeTest, AClaimDrawsAmongTheItemsNotOwnedEvenWhenTheContentRepeatsIds) {
  rig.content().customizeItems = std::vector{Item(1, CustomizeCategory::Head, BonusType::CoinReward, 1),
                                             Item(1, CustomizeCategory::Head, BonusType::CoinReward, 1),
                                             Item(2, CustomizeCategory::Legs, BonusType::CoinReward, 1)};
  rig.save().acquiredCustomizeItems = {{1, false, Saved::Head}};
  // Item 2 is the only one not owned, so the result does not hang on a draw and none is queued.
  manager->ClaimNewItem();
  ASSERT_EQ(rig.save().acquiredCustomizeItems.size(), 2u);
  EXPECT_EQ(rig.save().acquiredCustomizeItems[1], (game::CustomizeItemSaveData{2, true, Saved::Legs}));
  // Taking the title also empties the screen's record, so the empty text expected at the end means
  // that nothing more was shown.
  EXPECT_EQ(reward.TakeShown(), "item.2");

  // Two owned against three listed, so comparing the counts alone would let this claim go on; the
  // list of items not owned is what turns out empty.
  manager->ClaimNewItem();  // fewer owned than listed, but none left to win
  rig.content().customizeItems->pop_back();
  manager->ClaimNewItem();  // as many owned as listed
  EXPECT_EQ(rig.save().acquiredCustomizeItems.size(), 2u);
  EXPECT_EQ(reward.TakeShown(), "");
}

TEST_F(CustomizeTest, ClaimingTheLastItemOfABodyPartReportsItsUnrecordedAchievementGoals) {
  platform::RecordingGamesService games;
  // Declared after the recording service, so the scope ends first and the slot does not point to a
  // destroyed service.
  platform::ServiceSlot<platform::GamesService>::Scope installed(games);
  rig.content().customizeItems = std::vector{Item(1, CustomizeCategory::Head, BonusType::CoinReward, 1),
                                             Item(2, CustomizeCategory::Head, BonusType::CoinReward, 1),
                                             Item(3, CustomizeCategory::Torso, BonusType::CoinReward, 1)};
  auto achievement = [](game::AchievementType type, std::vector<std::string> ids) {
    game::Achievements a;
    a.achievementType = type;
    // The goals are optional and start out unset, so the list has to be created before anything is
    // pushed into it.
    a.goals.emplace();
    for (auto& id : ids) a.goals->push_back({0, id, ""});
    return a;
  };
  // Of the three head goals only "head_a" is due: the empty id is skipped and "head_b" is already
  // in the save.
  rig.content().achievements = std::vector{achievement(game::AchievementType::UnlockedAllHeadItems, {"head_a", "", "head_b"}),
                                           achievement(game::AchievementType::UnlockedAllTorsoItems, {"torso"})};
  rig.save().achievements = std::vector<std::string>{"head_b"};

  rig.random->PushInt(0);  // item 1: the head is not complete yet
  manager->ClaimNewItem();
  EXPECT_TRUE(games.calls.empty());
  // Index 0 counts among the items still not owned, now 2 and 3, so it picks item 2.
  rig.random->PushInt(0);  // item 2 completes the head
  manager->ClaimNewItem();
  EXPECT_EQ(games.calls, std::vector<std::string>{"Progress head_a 100"});
  EXPECT_EQ(*rig.save().achievements, (std::vector<std::string>{"head_b", "head_a"}));

  games.reportsSucceed = false;  // an unconfirmed report records nothing
  // Item 3 is the last one left and completes the torso, so the report is sent, but the saved list
  // stays at two ids.
  manager->ClaimNewItem();
  EXPECT_EQ(games.calls.back(), "Progress torso 100");
  EXPECT_EQ(rig.save().achievements->size(), 2u);
}

TEST_F(CustomizeTest, TheAchievementCountsOwnedItemsByTheBodyPartTheyWereWonFor) {
  platform::RecordingGamesService games;
  platform::ServiceSlot<platform::GamesService>::Scope installed(games);
  rig.content().customizeItems = std::vector{Item(1, CustomizeCategory::Head, BonusType::CoinReward, 1),
                                             Item(2, CustomizeCategory::Head, BonusType::CoinReward, 1)};
  game::Achievements heads;
  heads.achievementType = game::AchievementType::UnlockedAllHeadItems;
  heads.goals = std::vector<game::AchievementsGoals>{{0, "head", ""}};
  rig.content().achievements = std::vector{heads};
  rig.save().acquiredCustomizeItems = {{1, false, Saved::Torso}};  // item 1 was a torso item when won
  // Wins item 2, so both head items are owned. Item 1 is saved under the torso, though, which
  // leaves one head counted out of two and nothing to report.
  manager->ClaimNewItem();
  EXPECT_TRUE(games.calls.empty());
}

TEST_F(CustomizeTest, TheBonusInUseIsTheRunningManagersAndNoneWithoutOne) {
  // Written straight into the totals, with no item or rebuild behind it, so the static lookup is
  // tested alone.
  manager->bonusToAmountMap[BonusType::ShieldIgnore] = 30;
  EXPECT_EQ(game::CustomizeManager::CurrentBonus(BonusType::ShieldIgnore), 30);
  EXPECT_EQ(game::CustomizeManager::CurrentBonus(BonusType::CoinReward), 0);
  rig.engine.Destroy(&manager->gameObject());
  // A step runs before the lookup so that the engine can carry out the removal; after it the old
  // 30 must not be found.
  rig.runner.Step();
  EXPECT_EQ(game::CustomizeManager::CurrentBonus(BonusType::ShieldIgnore), 0);
}

TEST(BonusPercent, WholePercentsRaiseAndLowerAsRealNumbers) {
  struct Case {
    double value;
    int percent;
    double raised, lowered;
  };
  // A cut of -10 percent works out as 40 * 1.10 = 44, while a raise of -10 percent leaves 40 as it
  // is.
  const Case cases[] = {
      {10, 5, 10.5, 9.5},  // below 100 percent still counts
      {200, 25, 250, 150},
      {40, 0, 40, 40},
      {40, -10, 40, 44},  // a raise needs at least 1 percent; a negative cut raises
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(game::RaisedByPercent(c.value, c.percent), c.raised) << c.value << " " << c.percent;
    EXPECT_DOUBLE_EQ(game::LoweredByPercent(c.value, c.percent), c.lowered) << c.value << " " << c.percent;
  }
}

}  // namespace
