#pragma once
// Turns the items the hero wears into one integer bonus per bonus type, rolls the critical hit,
// keeps the save's item lists consistent with the content, and hands out new items. The quest cycle
// that the same manager runs comes later.
#include <map>

#include "core/event_listeners.hpp"
#include "data/content_records.hpp"
#include "data/save/save_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

class CustomizeManager : public engine::Component {
 public:
  static inline engine::Ref<CustomizeManager> Instance;

  // Worn item per body part (null where none); after a rebuild it holds exactly the six parts.
  // Points into the content, owns nothing.
  std::map<CustomizeCategory, const CustomizeItem*> equpiedItems;
  // Bonus sums; after a rebuild it holds every named type and any other number an item carries.
  std::map<BonusType, int> bonusToAmountMap;

  // Runs on DATA_LOADED and NEW_ENEMY and after a reset: rebuilds the bonuses (the quest cycle
  // joins here when it is built). The flag is not used.
  void Initialize(bool flag);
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
  void CleanCustomizeItems();
  void AddBonus(const game::EqupiedItemSaveData& entry);

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void OnDataLoaded();
  EventListeners listeners_{*this};
};

}  // namespace game
