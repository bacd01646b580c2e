/*
 * Fills the panel's labels from the enemy record passed to Setup, the stats looked up by level and
 * the save in use. Setup stores the enemy and its level first, because the event handlers later
 * recompute the reward and the kill count from those two fields alone. A label that is not set is
 * skipped, and missing data gives a zero or leaves the old text standing.
 */
#include "ui/hud/ui_enemy_info.hpp"

#include <algorithm>
#include <string>

#include "data/composite_format.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "gameplay/enemy/enemy_content.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace game {
namespace {

std::string PanelNumber(double value) { return NumberHelper::ReturnFormattedNumber(value, 100, true); }

void Show(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->SetText(text);
}

}  // namespace

void UIEnemyInfo::OnEnabled() {
  listeners_.Listen<&UIEnemyInfo::OnUpgrade, UpgradeType>(EventManagerEnum::UPGRADE, this);
  listeners_.Listen<&UIEnemyInfo::UpdateReward>(EventManagerEnum::MULTIPLIER_COUNTDOWN, this);
  listeners_.Listen<&UIEnemyInfo::OnEnemyKilled>(EventManagerEnum::ENEMY_KILLED, this);
  listeners_.Listen<&UIEnemyInfo::UpdateReward>(EventManagerEnum::EQUIPED_ITEM, this);
}

void UIEnemyInfo::Setup(const EnemyData& enemyData, int level) {
  enemyData_ = enemyData;
  _level = level;
  const GameTranslations& translations = InstalledContent::Translations();
  const std::string lvl = translations.t("Lvl");
  // Levels count from zero in the code and from one on screen, so level 0 reads as 1. If the
  // format yields nothing, the bare translated word is shown.
  Show(textLevel, CompositeFormat::Format("{0} {1}", {FormatArg(lvl), FormatArg(level + 1)}).value_or(lvl));
  Show(textName, translations.t("enemy_" + std::to_string(enemyData.id)));
  const EnemyStatsData* stats = EnemyContent::StatsAt(_level);
  Show(textHP, PanelNumber(stats ? stats->hp : 0));
  Show(textShield, PanelNumber(stats ? stats->shield : 0));
  UpdateReward();
  UpdateEnemyKilled();
  // Last, so that the panel appears with its labels already filled.
  gameObject().SetActive(!TutorialManager::InTutorialMode());
}

void UIEnemyInfo::UpdateReward() {
  const SaveData* save = DataManager::SaveInUse();
  const EnemyStatsData* stats = EnemyContent::StatsAt(_level);
  const EnemyManager* enemies = EnemyManager::Instance.get();
  // Without any one of these the label keeps its previous text, unlike hit points and shield,
  // which fall back to 0.
  if (!save || !stats || !enemies) return;
  // A kill reward of 50 shows as 100 while the countdown is at 1 or more, and as 50 once it
  // reaches 0.
  const double m = save->coinMultiplierCountdown >= 1 ? kCoinMultiplier : 1;
  Show(textReward, PanelNumber(m * enemies->KillReward(stats->reward)));
}

void UIEnemyInfo::UpdateEnemyKilled() {
  const SaveData* save = DataManager::SaveInUse();
  const EnemyDefeatedSaveData* kills = nullptr;
  if (save && save->persistentData && save->persistentData->enemies) {
    // The lifetime counters are keyed by enemy id in their `level` field.
    const auto& list = *save->persistentData->enemies;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.level == enemyData_.id; });
    if (it != list.end()) kills = &*it;
  }
  // An enemy without a counter in the save reads as "0".
  Show(textDestroyed, kills ? PanelNumber(kills->amount) : "0");
}

void UIEnemyInfo::OnUpgrade(UpgradeType type) {
  if (type == UpgradeType::Trading) UpdateReward();
}

}  // namespace game
