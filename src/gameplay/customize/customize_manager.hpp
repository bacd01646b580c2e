#pragma once
// Turns the items the hero wears into one integer bonus per bonus type, rolls the critical hit,
// keeps the save's item lists consistent with the content, and hands out new items. It also runs the
// quest cycle: it starts or resumes the one quest, finishes it, and counts the map-level and
// chainsaw quests; the other counters live where their events happen and finish through here.
#include <map>
#include <optional>

#include "core/event_listeners.hpp"
#include "data/content_records.hpp"
#include "data/save/save_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "gameplay/customize/quest.hpp"

namespace game {

class CustomizeManager : public engine::Component {
 public:
  static inline engine::Ref<CustomizeManager> Instance;

  // Worn item per body part (null where none); after a rebuild it holds exactly the six parts.
  // Points into the content, owns nothing.
  std::map<CustomizeCategory, const CustomizeItem*> equpiedItems;
  // Bonus sums; after a rebuild it holds every named type and any other number an item carries.
  std::map<BonusType, int> bonusToAmountMap;
  // The quest shown and counted; empty until the first Initialize that reaches the feature level.
  std::optional<Quest> currentQuest;
  // The quest entry of the main screen and its badge.
  engine::Ref<engine::GameObject> questsSidebarObject;
  engine::Ref<engine::GameObject> questsSidebarNotificationObject;

  // Runs on DATA_LOADED and NEW_ENEMY and after a reset: rebuilds the bonuses, shows the quest entry
  // from the feature level on and starts or resumes the quest the save names. The flag is not used.
  void Initialize(bool flag);
  // Makes the current quest for that id (for none once every item is owned).
  void SetQuest(int questId);
  // Draws another quest than the record's; with no other it keeps the current one.
  void StartNewQuest();
  // Marks the running quest finished with its reward waiting, and fires QUEST_FINISHED.
  void FinishQuest();
  // The claim of a finished quest: a new item, then the next quest.
  void ClaimNewItemAndStartNewQuest();
  bool IsQuestActive() const;
  QuestType GetQuestType() const;
  const Quest* GetQuest() const { return currentQuest ? &*currentQuest : nullptr; }
  // The record a counter of that quest type adds to: null unless the current quest is of that type
  // and not finished yet.
  QuestSaveData* CountingRecord(QuestType type) const;
  void UpdateCustomizePopupData();
  // NEW_ENEMY: a map-level quest is finished when the new level is its goal.
  void CheckNewEnemy(bool forceShow);
  // CHAINSAW_DEACTIVATED: counts a chainsaw run.
  void OnChainsawDeactivated();
  // Rebuilds both maps from the save and fires BONUSES_RECALCULATED.
  void SetupEqupiedItems();
  // The sum for that type; 0 when no worn item carries it.
  int GetBonus(BonusType type) const;
  // The running manager's sum for that type; 0 while no manager runs.
  static int CurrentBonus(BonusType type);
  // The extra damage of one hit: 0, or half the current axe damage with the critical chance.
  double CriticalDamageBonus() const;
  // The first content item with that id, null when none.
  const CustomizeItem* GetCustomizeItemForId(int id) const;
  // The item worn on that body part, or null.
  const CustomizeItem* GetEqupiedItem(CustomizeCategory category) const;
  // Gives one random item not yet owned; with none left it does nothing.
  void ClaimNewItem();

  // Reports the category's achievement goals once every item of that body part is owned.
  void CheckAchievement(const CustomizeItem& item);
  // The same for a body part, whatever item completed it.
  void CheckCategoryAchievement(CustomizeCategory category);
  void CleanCustomizeItems();
  void AddBonus(const game::EqupiedItemSaveData& entry);

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void OnDataLoaded();
  // Reports again the category achievements of every complete body part, so that a report the
  // service did not confirm is retried; the ids already recorded are skipped.
  void RecheckCategoryAchievements();
  EventListeners listeners_{*this};
};

}  // namespace game
