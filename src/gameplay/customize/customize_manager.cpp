/*
 * Keeps the worn items' bonus sums, the running quest and the item rewards in step with the save
 * and the installed content. Broadcast events drive it: loaded data or a new enemy leads to
 * Initialize, which rebuilds the bonuses before it picks the quest to show. A quest begins in
 * SetQuest, is counted in the save's record and ends in FinishQuest; the record then waits until a
 * claim hands out an item and StartNewQuest draws again. Progress lives in the save, while
 * `currentQuest` and both maps are derived from it and can be rebuilt.
 */
#include "gameplay/customize/customize_manager.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "gameplay/achievements/achievement_reporter.hpp"
#include "screens/customize/ui_popup_customize.hpp"
#include "screens/quest_reward/ui_popup_quest_reward.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

constexpr std::array kCategories{CustomizeCategory::Head,     CustomizeCategory::Earring,
                                 CustomizeCategory::Torso,    CustomizeCategory::LeftHand,
                                 CustomizeCategory::RightHand, CustomizeCategory::Legs};
// SetupEqupiedItems zeroes each number from the first to the last, so these two must stay the ends
// of the range of bonus types.
constexpr int kFirstBonusType = static_cast<int>(BonusType::CriticalDamageChance);
constexpr int kLastBonusType = static_cast<int>(BonusType::BetterTrade);
// The "unlocked every item of this body part" achievements follow the body parts in order.
constexpr int kFirstCategoryAchievement = static_cast<int>(AchievementType::UnlockedAllHeadItems);
constexpr double kCriticalShareOfAxe = 0.5;

const std::vector<CustomizeItem>& ContentItems() {
  // An empty static list lets callers take a reference and loop over it even without content.
  static const std::vector<CustomizeItem> none;
  const GameData* content = InstalledContent::Data();
  return content && content->customizeItems ? *content->customizeItems : none;
}

// Tests the number alone: with six entries in kCategories, 0 to 5 pass. The body parts must
// therefore stay numbered from 0 without gaps.
bool IsCategory(CustomizeCategory c) {
  const int n = static_cast<int>(c);
  return n >= 0 && n < static_cast<int>(kCategories.size());
}

const std::vector<QuestData>& ContentQuests() {
  static const std::vector<QuestData> none;
  const GameData* content = InstalledContent::Data();
  return content && content->quests ? *content->quests : none;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.get();
  return o && o->activeSelf();
}

template <class Entry>
bool HasId(const std::vector<Entry>& entries, int id) {
  return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
}

// Removes the first entry with each collected id, one removal per collection.
template <class Entry>
void RemoveFirstOfEach(std::vector<Entry>& entries, const std::vector<int>& ids) {
  // With the ids 7, 7 and the entries 7, 3, 7, both sevens go and 3 stays; an id that finds no
  // entry is passed over.
  for (int id : ids) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries.end()) entries.erase(it);
  }
}

}  // namespace

void CustomizeManager::OnCreated() { SetupSingleton(this, Instance, false); }

void CustomizeManager::OnEnabled() {
  listeners_.Listen<&CustomizeManager::OnDataLoaded>(EventManagerEnum::DATA_LOADED, this);
  listeners_.Listen<&CustomizeManager::SetupEqupiedItems>(EventManagerEnum::EQUIPED_ITEM, this);
  // The map-level test runs first, so that the Initialize after it shows the quest finished.
  listeners_.Listen<&CustomizeManager::CheckNewEnemy, bool>(EventManagerEnum::NEW_ENEMY, this);
  listeners_.Listen<&CustomizeManager::Initialize, bool>(EventManagerEnum::NEW_ENEMY, this);
  listeners_.Listen<&CustomizeManager::OnChainsawDeactivated>(EventManagerEnum::CHAINSAW_DEACTIVATED, this);
}

void CustomizeManager::OnDataLoaded() {
  Initialize(false);
  // Comes after Initialize, whose clean-up has dropped owned items the content does not list; they
  // would otherwise distort the counts compared here.
  RecheckCategoryAchievements();
}

void CustomizeManager::Initialize(bool /*flag*/) {
  // Done ahead of the returns below, so bonuses apply even while the quest feature is still
  // locked.
  SetupEqupiedItems();
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  // In 64 bits: the content's unlock level may be the smallest int.
  const int64_t unlockLevel = int64_t(InstalledContent::Settings().questsFeatureUnlock) - 1;
  // With questsFeatureUnlock at 10 the entry appears from the stored level 9 on.
  if (ContentItems().empty() || save->level < unlockLevel) {
    SetShown(questsSidebarObject, false);
    return;
  }
  SetShown(questsSidebarObject, true);
  // Only a save standing exactly on the unlock level sets the flag.
  if (save->level == unlockLevel) save->questsFeatureUnlocked = true;
  // This line can switch the badge on but not off: a badge already shown stays shown.
  SetShown(questsSidebarNotificationObject, IsShown(questsSidebarNotificationObject) || save->questsFeatureUnlocked);

  QuestSaveData& record = save->questSaveData;
  // FinishQuest leaves -1 with `finished` set. StartNewQuest clears `finished`, and the -1 then
  // remains if no quest can follow.
  if (record.questId == -1) {
    if (!record.finished) return;  // every item is owned
    if (record.finishedQuestId == 0) return StartNewQuest();
    return SetQuest(record.finishedQuestId);  // the finished quest waits for its claim
  }
  if (record.questId == 0) return SetQuest(1);  // a fresh save always starts with the first quest
  const auto& quests = ContentQuests();
  // A quest the content no longer has gives way to the first one, keeping the progress.
  if (!Quest::FindTemplate(record.questId) && !quests.empty()) record.questId = quests.front().id;
  // The id passed is the record's own, so the Quest constructor leaves the saved goal and counts
  // alone.
  SetQuest(record.questId);
}

void CustomizeManager::SetQuest(int questId) {
  const SaveData* save = DataManager::SaveInUse();
  // Compares the number of entries, not their ids, and so relies on CleanCustomizeItems having
  // removed the ids unknown to the content.
  const bool itemsLeft = save && save->acquiredCustomizeItems.size() < ContentItems().size();
  // This can write to the save: the Quest constructor replaces the record when the id differs from
  // the record's, the record is not finished and the content has that quest.
  currentQuest.emplace(itemsLeft ? questId : -1);
  UpdateCustomizePopupData();
}

void CustomizeManager::StartNewQuest() {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  QuestSaveData& record = save->questSaveData;
  // Must be cleared before SetQuest, since the Quest constructor does not replace a record still
  // marked finished.
  record.finished = false;
  const auto& quests = ContentQuests();
  if (quests.empty()) return SetQuest(-1);
  // The upper bound is exclusive, so the size reaches the last index; an empty list has already
  // returned above.
  const QuestData* drawn = &quests[engine::Random::Range(0, static_cast<int>(quests.size()))];
  if (save->acquiredCustomizeItems.size() >= ContentItems().size()) return SetQuest(-1);
  if (drawn->id == record.questId) {
    // Drawing again until another quest comes is the same as one draw among the others; with no
    // other quest the current one goes on.
    std::vector<const QuestData*> others;
    // With the quests 1, 2 and 3 and 2 in the record, a first draw of 2 leads to a second draw
    // between 1 and 3.
    for (const QuestData& q : quests)
      if (q.id != record.questId) others.push_back(&q);
    if (others.empty()) return SetQuest(record.questId);
    drawn = others[engine::Random::Range(0, static_cast<int>(others.size()))];
  }
  SetQuest(drawn->id);
}

void CustomizeManager::FinishQuest() {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  QuestSaveData& record = save->questSaveData;
  // The id is saved before it is overwritten, because Initialize needs it to show the finished
  // quest again. `currentQuest` is left as it is, so the quest stays on display until the claim.
  record.finishedQuestId = record.questId;
  record.questId = -1;
  record.finished = true;
  // The count stops at the largest int instead of overflowing.
  if (save->finishedQuests < INT32_MAX) save->finishedQuests += 1;
  // Sent once the record is complete, so listeners already see the quest as finished.
  EventBroker::ExecuteEvent(EventManagerEnum::QUEST_FINISHED);
  UpdateCustomizePopupData();
}

void CustomizeManager::ClaimNewItemAndStartNewQuest() {
  // The item comes first: if it was the last one missing, StartNewQuest then finds everything
  // owned and sets no quest.
  ClaimNewItem();
  StartNewQuest();
  UpdateCustomizePopupData();
}

bool CustomizeManager::IsQuestActive() const { return GetQuestType() != QuestType::NONE; }

QuestType CustomizeManager::GetQuestType() const { return currentQuest ? currentQuest->Type() : QuestType::NONE; }

QuestSaveData* CustomizeManager::CountingRecord(QuestType type) const {
  // NONE needs its own test, because GetQuestType also answers NONE when there is no quest and the
  // two would match.
  if (type == QuestType::NONE || GetQuestType() != type) return nullptr;
  QuestSaveData* record = Quest::SaveData();
  return record && !record->finished ? record : nullptr;
}

void CustomizeManager::UpdateCustomizePopupData() {
  PopupManager* popups = PopupManager::Instance.get();
  UIPopupCustomize* screen = popups ? popups->customizePopup.get() : nullptr;
  if (screen && screen->gameObject().activeInHierarchy()) screen->UpdateData();
}

void CustomizeManager::CheckNewEnemy(bool /*forceShow*/) {
  const QuestSaveData* record = CountingRecord(QuestType::REACH_MAP_LEVEL);
  const SaveData* save = DataManager::SaveInUse();
  if (record && save && save->level == record->goal) FinishQuest();
}

void CustomizeManager::OnChainsawDeactivated() {
  QuestSaveData* record = CountingRecord(QuestType::USE_CHAINSAW);
  if (!record) return;
  // With a goal of 3 and a count of 2, this run makes 3 and finishes the quest. A count already at
  // the goal is not raised but still finishes it.
  if (record->currentValue < record->goal) record->currentValue += 1;
  if (record->currentValue >= record->goal) FinishQuest();
}

void CustomizeManager::SetupEqupiedItems() {
  equpiedItems.clear();
  bonusToAmountMap.clear();
  for (int t = kFirstBonusType; t <= kLastBonusType; ++t) bonusToAmountMap[static_cast<BonusType>(t)] = 0;
  // Has to run before the worn list is read, so that an item no longer owned gives no bonus.
  CleanCustomizeItems();
  const SaveData* save = DataManager::SaveInUse();
  // Without a save the sums stay at zero and no event is sent.
  if (!save) return;
  const auto& worn = save->equpiedItemsSaveData;
  for (CustomizeCategory category : kCategories) {
    // Takes the first entry for the body part; a second one for the same part adds no bonus.
    auto entry = std::find_if(worn.begin(), worn.end(),
                              [category](const game::EqupiedItemSaveData& e) { return e.category == category; });
    equpiedItems[category] = entry == worn.end() ? nullptr : GetCustomizeItemForId(entry->id);
    if (entry != worn.end()) AddBonus(*entry);
  }
  engine::Debug::Log("Bonuses recalculated");
  // Comes last, so listeners read finished sums.
  EventBroker::ExecuteEvent(EventManagerEnum::BONUSES_RECALCULATED);
}

void CustomizeManager::AddBonus(const game::EqupiedItemSaveData& entry) {
  // Items with the same bonus type add up: amounts of 5 and 10 give 15. An id the content lacks
  // adds nothing.
  if (const CustomizeItem* item = GetCustomizeItemForId(entry.id)) bonusToAmountMap[item->bonusType] += item->bonusAmount;
}

int CustomizeManager::GetBonus(BonusType type) const {
  auto it = bonusToAmountMap.find(type);
  return it == bonusToAmountMap.end() ? 0 : it->second;
}

int CustomizeManager::CurrentBonus(BonusType type) {
  const CustomizeManager* manager = Instance.get();
  return manager ? manager->GetBonus(type) : 0;
}

double CustomizeManager::CriticalDamageBonus() const {
  const float r = engine::Random::value();
  const float chance = static_cast<float>(GetBonus(BonusType::CriticalDamageChance)) / 100.f;
  const SaveData* save = DataManager::SaveInUse();
  // A sum of 25 gives a chance of 0.25: a roll of 0.2 hits and adds 20 to an axe damage of 40,
  // while a roll of exactly 0.25 misses.
  return r < chance && save ? save->axeDamageV2 * kCriticalShareOfAxe : 0;
}

const CustomizeItem* CustomizeManager::GetCustomizeItemForId(int id) const {
  const auto& items = ContentItems();
  auto it = std::find_if(items.begin(), items.end(), [id](const CustomizeItem& i) { return i.id == id; });
  return it == items.end() ? nullptr : &*it;
}

const CustomizeItem* CustomizeManager::GetEqupiedItem(CustomizeCategory category) const {
  auto it = equpiedItems.find(category);
  return it == equpiedItems.end() ? nullptr : it->second;
}

void CustomizeManager::CleanCustomizeItems() {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  auto& owned = save->acquiredCustomizeItems;
  // Ids are gathered first because erasing from the list inside the loop would invalidate its
  // iterators.
  std::vector<int> unknown;
  for (const auto& e : owned)
    if (!GetCustomizeItemForId(e.id)) unknown.push_back(e.id);
  RemoveFirstOfEach(owned, unknown);

  // Checked against the owned list as just cleaned, so an item gone from the content leaves both
  // lists in one call.
  auto& worn = save->equpiedItemsSaveData;
  std::vector<int> notOwned;
  for (const auto& e : worn)
    if (!HasId(owned, e.id)) notOwned.push_back(e.id);
  RemoveFirstOfEach(worn, notOwned);
}

void CustomizeManager::ClaimNewItem() {
  const auto& items = ContentItems();
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  auto& owned = save->acquiredCustomizeItems;
  if (owned.size() >= items.size()) return;
  // Draw among the items not yet owned (each id once), so that ids repeated in the content cannot
  // make the draw search for ever; with unique ids this is the same uniform choice.
  std::vector<const CustomizeItem*> unowned;
  for (const auto& item : items)
    if (!HasId(owned, item.id) && GetCustomizeItemForId(item.id) == &item) unowned.push_back(&item);
  if (unowned.empty()) return;
  const CustomizeItem& item = *unowned[engine::Random::Range(0, static_cast<int>(unowned.size()))];
  // Recorded before CheckAchievement, which counts the owned list and must include this item when
  // it completes its body part.
  owned.push_back({item.id, true, item.category});
  PopupManager* popups = PopupManager::Instance.get();
  if (UIPopupQuestReward* popup = popups ? popups->questRewardPopup.get() : nullptr) popup->Setup(item);
  CheckAchievement(item);
}

void CustomizeManager::CheckAchievement(const CustomizeItem& item) { CheckCategoryAchievement(item.category); }

void CustomizeManager::RecheckCategoryAchievements() {
  const auto& items = ContentItems();
  for (CustomizeCategory category : kCategories) {
    // A body part without content items would compare 0 with 0 and pass as complete, so it is
    // skipped.
    const bool listed = std::any_of(items.begin(), items.end(), [category](const auto& i) { return i.category == category; });
    if (listed) CheckCategoryAchievement(category);
  }
}

void CustomizeManager::CheckCategoryAchievement(CustomizeCategory category) {
  // The achievement is found by offset: body part number 2 gives kFirstCategoryAchievement + 2.
  // Both enums must keep the same order.
  const AchievementType type = IsCategory(category)
                                   ? static_cast<AchievementType>(static_cast<int>(category) + kFirstCategoryAchievement)
                                   : AchievementType::Void;
  const auto& items = ContentItems();
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  const auto& owned = save->acquiredCustomizeItems;
  const auto inCategory = [category](const auto& e) { return e.category == category; };
  // Compares counts, not ids: with 4 items in the content, 3 owned entries return here and 4 go
  // on.
  if (std::count_if(items.begin(), items.end(), inCategory) != std::count_if(owned.begin(), owned.end(), inCategory))
    return;

  // The count above is the whole test, so the goals are accepted without a further one; the
  // reporter still skips empty and recorded ids.
  if (const Achievements* entry = FindAchievementEntry(type))
    ReportAchievementGoals(*entry, [](const AchievementsGoals&) { return true; });
}

}  // namespace game
