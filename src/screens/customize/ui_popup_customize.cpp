/*
 * Draws the customization screen from the save and writes the selected category back to it.
 * ChangeCategory stores the category before calling UpdateData, since the title and the item list
 * read it from there. UpdateData also runs on EQUIPED_ITEM and LANGUAGE_CHANGED while the screen
 * listens, and refreshes the body parts, the quest texts and the item cells in turn. Quest data
 * comes from CustomizeManager, while the numbers in the bubble come from the quest record in the
 * save.
 */
#include "screens/customize/ui_popup_customize.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "screens/customize/ui_cell_customization_body_part.hpp"
#include "screens/customize/ui_cell_customization_info.hpp"

namespace game {
namespace {

// Endings of the title keys, indexed by the category's number, so the order here must follow
// CustomizeCategory.
constexpr std::array<const char*, 6> kCategoryKeys{"head", "earring", "torso", "lefthand", "righthand", "legs"};
// Coin amounts as the rest of the game writes them.
constexpr int kCoinSizeName = 100;

std::string CategoryKey(CustomizeCategory category) {
  const int n = static_cast<int>(category);
  // A number outside the table becomes its own text: 6 gives "6", hence the key "items.title.6".
  return n >= 0 && n < int(kCategoryKeys.size()) ? kCategoryKeys[size_t(n)] : std::to_string(n);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Inclusive at both ends and based on the order of the QuestType values, so moving or inserting a
// value there changes which quests match.
bool Between(QuestType type, QuestType first, QuestType last) { return type >= first && type <= last; }

// Compares counts, not ids. Without content the listed count is 0, so even an empty save passes.
bool AllItemsOwned(const SaveData& save) {
  const GameData* content = InstalledContent::Data();
  const size_t listed = content && content->customizeItems ? content->customizeItems->size() : 0;
  return save.acquiredCustomizeItems.size() >= listed;
}

// The quest the bubble describes: a finished quest's record names its template by finishedQuestId.
const QuestData* DescribedQuest(const Quest& quest, const QuestSaveData& record) {
  // When the finished id has no template, the quest's own data is used instead; that may be null,
  // which SetBubbleText checks.
  if (record.questId == -1)
    if (const QuestData* finished = Quest::FindTemplate(record.finishedQuestId)) return finished;
  return quest.questData;
}

int EnemyCount() {
  const GameData* content = InstalledContent::Data();
  return content && content->enemies ? int(content->enemies->size()) : 0;
}

}  // namespace

void UIPopupCustomize::OnEnabled() {
  listeners_.Listen<&UIPopupCustomize::UpdateData>(EventManagerEnum::EQUIPED_ITEM, this);
  listeners_.Listen<&UIPopupCustomize::UpdateData>(EventManagerEnum::LANGUAGE_CHANGED, this);
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  // Reopens the part selected last; this call also does the first full draw.
  ChangeCategory(save->lastOpenCategory);
  if (!save->questsFeatureUnlocked) return;
  // The flag is used up by the first opening after the unlock, so the sidebar check below runs
  // once per unlock.
  save->questsFeatureUnlocked = false;
  const auto& owned = save->acquiredCustomizeItems;
  const bool newItem = std::any_of(owned.begin(), owned.end(), [](const auto& e) { return e.isNew; });
  CustomizeManager* manager = CustomizeManager::Instance.get();
  // The sidebar mark stays lit while a new item or a finished quest still waits for the player.
  if (!newItem && !save->questSaveData.finished && manager) SetShown(manager->questsSidebarNotificationObject, false);
}

void UIPopupCustomize::ChangeCategory(CustomizeCategory category) {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  save->lastOpenCategory = category;
  // All cells are deselected first, then the first one with this category is selected, so at most
  // one is highlighted.
  for (const auto& cell : bodyParts)
    if (UICellCustomizationBodyPart* c = cell.get()) c->Deselect();
  for (const auto& cell : bodyParts) {
    UICellCustomizationBodyPart* c = cell.get();
    if (c && c->category == category) {
      c->Select();
      break;
    }
  }
  UpdateData();
}

void UIPopupCustomize::UpdateData() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  if (engine::Label* title = containerTitleText.get())
    title->SetText(InstalledContent::Translations().t("items.title." + CategoryKey(save->lastOpenCategory)));
  const CustomizeManager* manager = CustomizeManager::Instance.get();
  SetShown(questFinishedObject, manager && manager->currentQuest && save->questSaveData.finished);
  UpdateBodyParts();
  SetProgressText();
  SetBubbleText();
  PopulateItems();
}

void UIPopupCustomize::ClaimItem() {
  if (CustomizeManager* manager = CustomizeManager::Instance.get()) manager->ClaimNewItemAndStartNewQuest();
}

void UIPopupCustomize::UpdateBodyParts() {
  for (const auto& cell : bodyParts)
    if (UICellCustomizationBodyPart* c = cell.get()) c->UpdateData();
}

// Returns its argument so callers can use it as a guard. Both objects are hidden when no quest is
// shown and items are still left to win.
bool UIPopupCustomize::ShowQuestBlock(bool questShown) {
  const SaveData* save = DataManager::SaveInUse();
  SetShown(questInfo, questShown);
  SetShown(allItemsAcquiredInfoObject, !questShown && save && AllItemsOwned(*save));
  return questShown;
}

void UIPopupCustomize::SetProgressText() {
  const SaveData* save = DataManager::SaveInUse();
  const CustomizeManager* manager = CustomizeManager::Instance.get();
  if (!save || !manager) return;
  if (!ShowQuestBlock(!AllItemsOwned(*save) && manager->IsQuestActive())) return;
  // Relies on IsQuestActive being true only while currentQuest is set.
  const Quest& quest = *manager->currentQuest;
  const QuestType type = quest.Type();
  const Quest::Progress progress = quest.GetProgress();
  std::string text;
  if (type == QuestType::EARN_COINS) {
    text = NumberHelper::ReturnFormattedNumber(progress.current, kCoinSizeName, true) + "/" +
           NumberHelper::ReturnFormattedNumber(progress.goal, kCoinSizeName, true);
  } else {
    // The cast drops any fraction, so a progress of 2.9 reads as 2.
    text = std::to_string(static_cast<long long>(progress.current)) + "/" +
           std::to_string(static_cast<long long>(progress.goal));
  }
  if (engine::Label* label = progressText.get()) label->SetText(text);
  // A goal of 0 leaves the bar empty rather than undefined.
  if (engine::Image* bar = progressSlider.get()) bar->SetFillAmount(progress.Fraction());
  const bool barShown = type == QuestType::KILL_ENEMIES || type == QuestType::KILL_ENEMY ||
                        Between(type, QuestType::SUCCESSFULLY_FORGE, QuestType::USE_CHAINSAW);
  SetShown(progressObject, barShown);
}

void UIPopupCustomize::SetBubbleText() {
  const CustomizeManager* manager = CustomizeManager::Instance.get();
  const QuestSaveData* record = Quest::SaveData();
  if (!manager || !record) return;
  if (!ShowQuestBlock(manager->IsQuestActive())) return;
  const QuestData* data = DescribedQuest(*manager->currentQuest, *record);
  if (!data) return;
  // The values a and b fill the template's title. By default a is the record's goal and b stays
  // empty.
  std::string a = std::to_string(record->goal);
  std::string b;
  switch (data->type) {
    case QuestType::KILL_ENEMY:
      // enemyId counts from 0, the text from 1, capped at the number of enemies: with 10 enemies,
      // id 4 gives 5 and id 12 gives 10.
      a = std::to_string(std::min(record->enemyId + 1, EnemyCount()));
      b = std::to_string(record->goal);
      break;
    // The level is shown one higher than stored: a goal of 4 reads as 5.
    case QuestType::REACH_MAP_LEVEL: a = std::to_string(record->goal + 1); break;
    case QuestType::EARN_COINS: a = NumberHelper::ReturnFormattedNumber(record->goalCoins, kCoinSizeName, true); break;
    default:
      // Upgrade quests pass an empty a, so their title gets no number.
      if (Between(data->type, QuestType::UPGRADE_MIN_DMG, QuestType::UPGRADE_AUTOSWING)) a.clear();
      break;
  }
  if (engine::Label* label = bubbleText.get()) label->SetText(InstalledContent::Translations().t(data->title, a, b));
}

void UIPopupCustomize::PopulateItems() {
  SaveData* save = DataManager::SaveInUse();
  engine::GameObject* container = itemsContainer.get();
  const CustomizeManager* manager = CustomizeManager::Instance.get();
  if (!save || !container || !manager) return;
  engine::Engine& engine = engine::Engine::current();
  // Destroy detaches at once, so the first child is always the next one.
  while (container->childCount() > 0) engine.Destroy(container->child(0));
  // Shown up front and hidden again once an entry gets past the checks below, so it remains when
  // none does.
  SetShown(noItemsObject, true);

  const CustomizeCategory category = save->lastOpenCategory;
  const auto& worn = save->equpiedItemsSaveData;
  const auto isWorn = [&worn](int id) {
    return std::any_of(worn.begin(), worn.end(), [id](const auto& e) { return e.id == id; });
  };
  // Works on copies, so sorting leaves the save's own order, the order won, untouched.
  std::vector<CustomizeItemSaveData> listed;
  for (const auto& entry : save->acquiredCustomizeItems)
    if (entry.category == category) listed.push_back(entry);
  // Worn first, then new; otherwise in the order won.
  std::stable_sort(listed.begin(), listed.end(), [&isWorn](const auto& x, const auto& y) {
    // With A new, B worn and C neither, won in that order, the result is B, A, C. Two worn items
    // or two new ones keep their order because the sort is stable.
    const bool xWorn = isWorn(x.id), yWorn = isWorn(y.id);
    return xWorn != yWorn ? xWorn : x.isNew && !y.isNew;
  });
  for (const auto& entry : listed) {
    const CustomizeItem* item = manager->GetCustomizeItemForId(entry.id);
    // An id the content does not know, or an item whose content category differs from the saved
    // one, gets no cell.
    if (!item || item->category != category) continue;
    engine::GameObject* copy = engine.Instantiate(customizeInfoTemplate, container);
    if (auto* cell = copy ? copy->GetComponent<UICellCustomizationInfo>() : nullptr) cell->Setup(*item);
    SetShown(noItemsObject, false);
  }
}

}  // namespace game
