#pragma once
// The panel of one upgrade category inside the upgrade screen: the coin price of the next level,
// the value the category reaches with it, what buying a level (paid or free) changes in the save
// and in the other categories, the achievements, leaderboard score and quest progress a purchase
// reports, and the panel's texts, which follow the wallet while the panel is shown.
#include <string>

#include "core/event_listeners.hpp"
#include "data/content_enums.hpp"
#include "data/save/save_records.hpp"
#include "data/save/upgrade_type.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UpgradeCategoryDetails : public engine::Component {
 public:
  // The tutorial step that asks for three levels of each damage bound; other purchases wait.
  static constexpr int kDamageTutorialStep = 2;
  static constexpr int kDamageTutorialLevels = 3;
  static constexpr double kTooltipSeconds = 4;
  static constexpr double kPointerDelaySeconds = 0.5;

  // Set in the scene.
  UpgradeType upgradeType = UpgradeType::Fitness;
  std::string upgradeKey;  // translation-key prefix: upgradeKey + ".currency" is the unit
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> currentUpgradeValueText;
  engine::Ref<engine::Label> nextUpgradeValueText;
  engine::Ref<engine::Label> nextUpgradeCostText;
  engine::Ref<engine::Label> freeUpgradeText;
  engine::Ref<engine::GameObject> freeUpgradeButtonObject;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::GameObject> tooltipObject;

  // --- rules ---
  // The coin price of a level counted from 1, less the item bonus on upgrade prices; not rounded.
  double CalculateUpgrade(int upgradeLevel) const;
  static double CalculateUpgrade(int upgradeLevel, int costReductionPercent);
  // The category's value after one more level.
  double GetNextUpgradeValue() const;
  // The step of a damage level and of a trading level (levels counted from 1).
  static double GetMaxMinValueForLevel(int level);
  static double GetTradingValueForLevel(int level);
  bool CanFreeUpgrade() const;

  // Bound to the paid and the free purchase buttons in the scene.
  void OnUpgradeClick() { UpgradeItem(false); }
  void OnFreeUpgradeClick() { UpgradeItem(true); }
  // Buys one level. A paid level that is not affordable, a free one with none left, and any
  // purchase the tutorial holds back do nothing (the tutorial shows its hint).
  void UpgradeItem(bool freeUpgrade);

  void CheckAchievement(AchievementType type);
  void CheckTotalUpgradesAchievement();
  // The side effects of a damage upgrade on the luck, fitness and blacksmith records.
  void CheckLuckLevelDiffChange();
  void IncreaseFitnessLevelDiffThreat();
  void CheckBlacksmithLevelDiffChange();
  void CheckQuest();
  engine::Routine ShowAvailableAfterTutTooltip();

  // --- display ---
  void UpdateData();
  // The purchase button is interactable exactly while the next level is affordable.
  void CanAfford();
  void CheckTutorial();
  engine::Routine DelayUpgradeTutorial(UpgradeType type);
  // Bound to the forge button of the panels that carry one.
  void OnForgeClick();

  // The category's record in the save in use. Looked up at each use rather than kept from the
  // panel's enabling: the save's list may be replaced (a reset) while a panel object lives.
  UpgradeSaveData& record() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool HeldBackByTutorial() const;
  bool IsDamageCategory() const;
  bool CanAffordLevel(int level) const;
  EventListeners listeners_{*this};
};

}  // namespace game
