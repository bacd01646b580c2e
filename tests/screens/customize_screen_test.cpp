// The customization screen on the built-in content: the items listed per body part, wearing and
// taking off with the bonus sums that follow, the running quest with its progress, and the claim
// of a finished quest that presents the item won and starts the next quest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/installed_content.hpp"
#include "screens/customize/ui_cell_customization_body_part.hpp"
#include "screens/customize/ui_cell_customization_info.hpp"
#include "screens/customize/ui_popup_customize.hpp"
#include "screens/quest_reward/ui_popup_quest_reward.hpp"
#include "screens/upgrade_rig.hpp"

namespace game {
namespace {

using Category = CustomizeCategory;
using upgrades_test::UpgradeRig;

// GoogleTest builds a new fixture for each test, and with it a new rig, so items, quests and worn
// records written by one test do not reach the next. The helpers write to the save directly and
// read the results back from the widgets, so a test has to show or update the screen between the
// two.
class CustomizeScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.save().level = 1;
    rig.customize->SetupEqupiedItems();
  }

  UIPopupCustomize& screen() { return *rig.popups->customizePopup.get(); }
  // The order of the calls is the order won, and tests index acquiredCustomizeItems by it. For an
  // unknown id the ASSERT fails the test but returns only from this helper, so the test body still
  // goes on.
  void Own(int id, bool isNew = false) {
    const CustomizeItem* item = rig.customize->GetCustomizeItemForId(id);
    ASSERT_NE(item, nullptr);
    rig.save().acquiredCustomizeItems.push_back({id, isNew, item->category});
  }
  // The listed items' ids, top to bottom.
  std::vector<int> Listed() {
    std::vector<int> ids;
    engine::GameObject& list = *screen().itemsContainer;
    for (size_t i = 0; i < list.childCount(); ++i)
      ids.push_back(list.child(i)->GetComponent<UICellCustomizationInfo>()->_customizeItem->id);
    return ids;
  }
  void Tap(int id) {
    engine::GameObject& list = *screen().itemsContainer;
    for (size_t i = 0; i < list.childCount(); ++i) {
      auto* cell = list.child(i)->GetComponent<UICellCustomizationInfo>();
      // Returns straight after the press: the handler may replace the cells of this very list, and
      // the loop must not walk on over changed children.
      if (cell->_customizeItem->id == id) return list.child(i)->GetComponent<engine::Button>()->Press();
    }
    FAIL() << "item " << id << " is not listed";
  }
  std::vector<int> Worn() {
    std::vector<int> ids;
    for (const auto& e : rig.save().equpiedItemsSaveData) ids.push_back(e.id);
    return ids;
  }
  // The category's number is the index, so bodyParts has to hold the parts in the order of the
  // enum.
  UICellCustomizationBodyPart& BodyPart(Category c) { return *screen().bodyParts[size_t(c)]; }
  // Makes quest 7 the only quest and fits the record's ids to its state: running gives questId 7
  // and finishedQuestId 0, finished gives -1 and 7. The ids passed in are overwritten and the
  // progress is kept. The record comes by value, so a caller's table of cases stays as it was.
  void StartQuest(QuestType type, QuestSaveData record) {
    rig.content().quests = std::vector{QuestData{7, "quest.kill_enemies", type, 1, 1}};
    record.questId = record.finished ? -1 : 7;
    record.finishedQuestId = record.finished ? 7 : 0;
    rig.save().questSaveData = record;
    rig.customize->currentQuest.emplace(7);
  }

  UpgradeRig rig;
};

TEST_F(CustomizeScreen, EachBodyPartListsItsOwnedItemsWornFirstThenNew) {
  Own(0);
  Own(1, true);
  Own(2);
  Own(8);
  // Item 2 was won last but is worn, and item 1 is new, so the head lists 2, 1, 0 although the
  // order won is 0, 1, 2.
  rig.save().equpiedItemsSaveData = {{2, Category::Head}};
  rig.save().lastOpenCategory = Category::Torso;
  screen().Show();
  EXPECT_EQ(Listed(), std::vector{8}) << "opens on the body part chosen last";
  EXPECT_TRUE(BodyPart(Category::Torso).selectedObject->activeSelf());

  struct Case {
    Category category;
    std::vector<int> listed;
    const char* title;
  };
  const Case cases[] = {
      {Category::Head, {2, 1, 0}, "Head"},
      {Category::Torso, {8}, "Torso"},
      {Category::Legs, {}, "Legs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.category));
    BodyPart(c.category).OnBodyPartClick();
    EXPECT_EQ(rig.save().lastOpenCategory, c.category);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(screen().containerTitleText->text(), c.title);
    EXPECT_EQ(screen().noItemsObject->activeSelf(), c.listed.empty());
    for (Category other : {Category::Head, Category::Torso, Category::Legs})
      EXPECT_EQ(BodyPart(other).selectedObject->activeSelf(), other == c.category);
  }
  // The loop has already opened the head's list, so looking at a new item does not clear its mark;
  // wearing it does, as the next test shows.
  EXPECT_TRUE(BodyPart(Category::Head).notification->activeSelf()) << "item 1 is new";
  EXPECT_FALSE(BodyPart(Category::Torso).notification->activeSelf());
  EXPECT_TRUE(BodyPart(Category::Head).icon->gameObject().activeSelf());
  EXPECT_FALSE(BodyPart(Category::Head).plusIcon->activeSelf());
  // The torso owns item 8 but wears nothing: the plus follows what is worn, not what is owned.
  EXPECT_TRUE(BodyPart(Category::Torso).plusIcon->activeSelf());
}

TEST_F(CustomizeScreen, WearingReplacesTheBodyPartsItemAndTakingOffLeavesItEmptyWithTheBonusesFollowing) {
  Own(0, true);  // head: critical chance 3
  Own(1, true);  // head: coin reward 5
  Own(8);        // torso: minimum damage 5
  rig.save().lastOpenCategory = Category::Head;
  screen().Show();

  Tap(0);
  EXPECT_EQ(Worn(), std::vector{0});
  EXPECT_EQ(rig.customize->GetBonus(BonusType::CriticalDamageChance), 3);
  EXPECT_FALSE(rig.save().acquiredCustomizeItems[0].isNew) << "wearing it has seen it";
  EXPECT_EQ(Listed(), (std::vector{0, 1})) << "the worn item leads";

  BodyPart(Category::Torso).OnBodyPartClick();
  Tap(8);
  BodyPart(Category::Head).OnBodyPartClick();
  Tap(1);
  // Item 1 took item 0 off, since a body part wears one item, and its record was added at the end,
  // behind the torso's 8. The critical chance of 3 must go with item 0, or bonuses would pile up
  // with each change.
  EXPECT_EQ(Worn(), (std::vector{8, 1}));
  EXPECT_EQ(rig.customize->GetBonus(BonusType::CriticalDamageChance), 0);
  EXPECT_EQ(rig.customize->GetBonus(BonusType::CoinReward), 5);
  EXPECT_EQ(rig.customize->GetBonus(BonusType::MinDamageIncrease), 5);

  // A tap on the item being worn takes it off, so the same call that put item 1 on now empties the
  // head. The torso's bonus of 5 has to survive.
  Tap(1);
  EXPECT_EQ(Worn(), std::vector{8});
  EXPECT_EQ(rig.customize->GetBonus(BonusType::CoinReward), 0);
  EXPECT_EQ(rig.customize->GetBonus(BonusType::MinDamageIncrease), 5);
  EXPECT_TRUE(BodyPart(Category::Head).plusIcon->activeSelf());
  EXPECT_FALSE(rig.save().acquiredCustomizeItems[1].isNew);
  rig.runner.Step();  // the cells replaced inside their own handlers go at the frame's end
  EXPECT_EQ(Listed(), (std::vector{0, 1})) << "neither worn nor new: in the order won";
}

TEST_F(CustomizeScreen, TheRunningQuestShowsItsTextAndProgress) {
  Own(0);
  struct Case {
    const char* name;
    QuestSaveData record;
    std::string progress;
    float fill;
    bool finished;
  };
  // The first two numbers of each record are ids that StartQuest replaces; the next two are the
  // current value and the goal. So 1 of 4 fills 0.25, while 0 of 0 must give an empty bar rather
  // than the result of a division by zero.
  const Case cases[] = {
      {"under way", {0, 0, 1, 4, 0, 0, 0, 0, false}, "1/4", 0.25f, false},
      {"a goal of 0 leaves the bar empty", {0, 0, 0, 0, 0, 0, 0, 0, false}, "0/0", 0.f, false},
      {"finished, its item waiting", {0, 0, 4, 4, 0, 0, 0, 0, true}, "4/4", 1.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQuest(QuestType::KILL_ENEMIES, c.record);
    screen().Show();
    // The screen is not hidden between cases, so from the second one on Show meets a popup that is
    // already open; UpdateData makes it read the new record.
    screen().UpdateData();
    EXPECT_TRUE(screen().questInfo->activeSelf());
    EXPECT_FALSE(screen().allItemsAcquiredInfoObject->activeSelf());
    EXPECT_TRUE(screen().progressObject->activeSelf());
    EXPECT_EQ(screen().progressText->text(), c.progress);
    EXPECT_FLOAT_EQ(screen().progressSlider->fillAmount(), c.fill);
    EXPECT_EQ(screen().bubbleText->text(), "Chop " + std::to_string(c.record.goal) + " enemies");
    EXPECT_EQ(screen().questFinishedObject->activeSelf(), c.finished);
  }

  // Every item owned and no quest left: the notice takes the quest's place.
  rig.content().customizeItems->resize(1);
  // The content now holds a single item and Own(0) has it, so there is nothing left to win. Both
  // conditions are set up before the update that shows the notice.
  rig.customize->currentQuest.reset();
  screen().UpdateData();
  EXPECT_FALSE(screen().questInfo->activeSelf());
  EXPECT_TRUE(screen().allItemsAcquiredInfoObject->activeSelf());
}

TEST_F(CustomizeScreen, ClaimingAFinishedQuestPresentsTheItemWonAndStartsTheNextQuest) {
  rig.content().quests = std::vector{QuestData{1, "quest.kill_enemies", QuestType::KILL_ENEMIES, 3, 5},
                                     QuestData{2, "quest.use_chainsaw", QuestType::USE_CHAINSAW, 3, 5}};
  // No quest is running (-1), and quest 1 stands finished at 3 of 3 with its item unclaimed. The
  // record is written before Initialize so that the customization starts from this state.
  rig.save().questSaveData = {-1, 1, 3, 3, 0, 0, 0, 0, true};
  rig.customize->Initialize(false);
  screen().Show();
  ASSERT_TRUE(screen().questFinishedObject->activeSelf());

  screen().questFinishedObject->GetComponent<engine::Button>()->Press();
  ASSERT_EQ(rig.save().acquiredCustomizeItems.size(), 1u);
  // The test does not fix which item is won, so it takes the id and category from the save and
  // derives the expected title and body part from them. It is a copy, independent of later changes
  // to the list.
  const CustomizeItemSaveData won = rig.save().acquiredCustomizeItems[0];
  EXPECT_TRUE(won.isNew);
  const UIPopupQuestReward& reward = *rig.popups->questRewardPopup.get();
  EXPECT_TRUE(reward.IsOpen());
  EXPECT_EQ(reward.text->text(), InstalledContent::Translations().t(rig.customize->GetCustomizeItemForId(won.id)->title));
  EXPECT_EQ(reward.claimButtonText->text(), "Claim");
  EXPECT_TRUE(rig.Journaled("sound Animation_reward_normal"));

  EXPECT_FALSE(rig.save().questSaveData.finished);
  EXPECT_NE(rig.save().questSaveData.questId, -1) << "the next quest runs";
  EXPECT_FALSE(screen().questFinishedObject->activeSelf());
  EXPECT_TRUE(BodyPart(won.category).notification->activeSelf());

  reward.claimButton->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(rig.Journaled("sound Animation_reward_special"));
  EXPECT_TRUE(rig.Journaled("sound Animation_reward_normal_loop_stop"));
  rig.runner.StepSeconds(0.5);
  EXPECT_FALSE(reward.IsOpen());
  // The item was already added when the finished quest was pressed; the claim button of the reward
  // popup only closes it, so the count stays at 1.
  EXPECT_EQ(rig.save().acquiredCustomizeItems.size(), 1u) << "closing changes nothing more";
}

}  // namespace
}  // namespace game
