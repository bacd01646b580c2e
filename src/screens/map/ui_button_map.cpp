/*
 * Fills a level button from the content and the save, and turns a press into a change of level.
 * Setup stores the level and enemy and ends in UpdateState, which works out `active`. OnClick
 * relies on that stored flag, so UpdateState must run again before a button follows a change in
 * the save.
 */
#include "screens/map/ui_button_map.hpp"

#include <string>

#include "data/composite_format.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "gameplay/enemy/enemy_content.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "screens/map/ui_popup_map.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.get()) l->SetText(std::move(text));
}

}  // namespace

const game::EnemyInfo* UIButtonMap::EnemyInfo() const {
  const EnemyManager* enemies = EnemyManager::Instance.get();
  // The id is a position in the manager's list, so id 3 needs at least four records.
  if (!enemies || enemyData.id < 0 || size_t(enemyData.id) >= enemies->_enemyInfo.size()) return nullptr;
  return &enemies->_enemyInfo[size_t(enemyData.id)];
}

void UIButtonMap::Setup(int i, const EnemyData& e, engine::Vector2 position) {
  index = i;
  enemyData = e;
  transform().SetAnchoredPosition(position);

  const GameTranslations& texts = InstalledContent::Translations();
  const std::string lvl = texts.t("Lvl");
  // Levels count from 0 but are shown from 1: index 4 is written with a 5. If formatting fails,
  // the word stands alone.
  SetText(textLevel, CompositeFormat::Format("{0} {1}", {FormatArg(lvl), FormatArg(i + 1)}).value_or(lvl));
  if (const game::EnemyInfo* info = EnemyInfo()) {
    if (engine::Image* image = icon.get()) image->sprite = info->mapIcon;
    SetText(textName, texts.t("enemy_" + std::to_string(e.id)));
    // The shield belongs to the level, not to the enemy: the statistics are indexed by level.
    const EnemyStatsData* stats = EnemyContent::StatsAt(i);
    SetText(textShield, stats ? NumberHelper::ReturnFormattedNumber(stats->shield, 100, true) : "");
  } else {
    SetText(textName, texts.t("Coming soon!"));
    SetText(textShield, "?");
  }
  UpdateState();
}

void UIButtonMap::UpdateState() {
  const SaveData* save = DataManager::SaveInUse();
  const int reached = save ? save->level : 0;
  const int current = save ? save->curLevel : 0;
  // Both sides count from 0, so a save that has reached 3 opens buttons 0 to 3.
  active = enemyData.enabled && reached >= index && EnemyInfo() != nullptr;
  if (engine::Button* b = button.get()) b->interactable = active;
  if (engine::GameObject* cover = lockedCover.get()) cover->SetActive(!active);
  if (engine::GameObject* b = bubble.get()) b->SetActive(index == current);
}

void UIButtonMap::OnClick() {
  if (!active) return;
  if (SaveData* save = DataManager::SaveInUse(); save && save->curLevel != index) {
    // The save holds the new level before SetupEnemy and SaveLevel run, so neither can find the
    // old one there.
    save->curLevel = index;
    if (EnemyManager* enemies = EnemyManager::Instance.get()) enemies->SetupEnemy(true);
    if (DataManager* data = DataManager::Instance.get()) data->SaveLevel(index);
  }
  PopupManager* popups = PopupManager::Instance.get();
  if (UIPopupMap* map = popups ? popups->mapPopup.get() : nullptr) map->Close();
}

}  // namespace game
