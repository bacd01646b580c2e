/*
 * Runs one upgrade category: its prices, its purchase and the panel that shows both. UpgradeItem
 * checks the gates, works out the next value from the old record, writes the record, lets a damage
 * level act on luck, fitness and blacksmith, reports goals and quests, and then settles the cost
 * and redraws. The state lives in the save's records, so a purchase here can change what another
 * category's panel shows. Wallet events refresh the buy button, and during the damage step of the
 * tutorial the panel and the upgrade screen call each other to move the pointer.
 */
#include "screens/upgrades/upgrade_category_details.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "data/save/cost.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/achievements/achievement_reporter.hpp"
#include "gameplay/customize/bonus_percent.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "services/analytics_manager.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {
namespace {


// Levels and table indices come from the save, which a damaged file could fill with anything:
// one step more or less never overflows.
int StepBy(int32_t value, int delta) {
  const int64_t moved = int64_t(value) + delta;
  return int(std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

UpgradeSaveData& RecordOf(UpgradeType type) {
  UpgradeSaveData* record = UpgradeHelper::GetUpgradeForType(type);
  // The save repair gives every save one record per category before any screen runs.
  if (!record) throw std::logic_error("the save in use holds no upgrade record of this category");
  return *record;
}

AchievementType AchievementFor(UpgradeType type) {
  switch (type) {
    case UpgradeType::Fitness: return AchievementType::Autoswing;
    case UpgradeType::MinDamage: return AchievementType::MinDamage;
    case UpgradeType::MaxDamage: return AchievementType::MaxDamage;
    case UpgradeType::Luck: return AchievementType::Luck;
    case UpgradeType::Blacksmith: return AchievementType::Blacksmith;
    case UpgradeType::Trading: return AchievementType::Trading;
  }
  return AchievementType::Void;
}

QuestType QuestFor(UpgradeType type) {
  switch (type) {
    case UpgradeType::Fitness: return QuestType::REACH_AUTOSWING_LEVEL;
    case UpgradeType::MinDamage: return QuestType::REACH_MIN_DMG_LEVEL;
    case UpgradeType::MaxDamage: return QuestType::REACH_MAX_DMG_LEVEL;
    case UpgradeType::Luck: return QuestType::REACH_LUCK_LEVEL;
    case UpgradeType::Blacksmith: return QuestType::REACH_BLACKSMITH_LEVEL;
    case UpgradeType::Trading: return QuestType::REACH_TRADE_LEVEL;
  }
  return QuestType::NONE;
}

// In single precision, as the goals are compared; a goal of 0 counts as reached by any progress.
bool GoalReached(int64_t progress, int goal) {
  if (goal == 0) return progress > 0;
  // Progress 25 towards a goal of 50 gives 50 and falls short; 50 gives 100 and counts.
  return float(progress) / float(goal) * 100.f >= 100.f;
}

// Reports every goal of the first content entry of the type that `progress` reaches and the save
// does not hold yet. The id joins the save when the service confirms, and only once: two reports
// of one id may both be confirmed.
void ReportGoals(AchievementType type, int64_t progress) {
  if (const Achievements* entry = FindAchievementEntry(type))
    ReportAchievementGoals(*entry, [progress](const AchievementsGoals& goal) { return GoalReached(progress, goal.goal); });
}

// "12 M": the number and its large-number name, joined by `separator`.
std::string Joined(const FormattedNumber& n, const std::string& separator) { return n.number + separator + n.largeName; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rules

double UpgradeCategoryDetails::CalculateUpgrade(int upgradeLevel) const {
  // Reads the reduction in force at the moment of the call, so a price worked out earlier can
  // differ once that bonus changes.
  return CalculateUpgrade(upgradeLevel, CustomizeManager::CurrentBonus(BonusType::UpgradeCostReduced));
}

double UpgradeCategoryDetails::CalculateUpgrade(int L, int costReductionPercent) {
  // Levels count from 1; a damaged save's negative level would otherwise give a negative price,
  // which the wallet would "spend" by adding coins. Level 0 costs what level 1 does either way.
  L = std::max(L, 1);
  // The last digit scales a power of ten, and ten levels more multiply the price by ten: level 1
  // costs 10, level 2 costs 20, level 9 costs 90, level 10 costs 100. A last digit of 1 would only
  // repeat the price before it (level 11 as 1 times 100), so it takes 1.5 instead: level 11 costs
  // 150 and level 12 costs 200. The percentage comes off at the end.
  double p = 10;
  if (L != 1) {
    const int q = L / 10;
    const int r = L % 10;
    // Powers in double: ten to the tenth already leaves 32 bits.
    if (r == 1)
      p = 1.5 * std::pow(10.0, (L - 1) / 10 + 1);
    else if (r == 0)
      p = std::pow(10.0, q + 1);
    else
      p = r * std::pow(10.0, q + 1);
  }
  return LoweredByPercent(p, costReductionPercent);
}

// Gives the step added on reaching a level, not a total. Levels below 20, negative ones included,
// add 5; levels 20 to 23 add 25 and 24 to 39 add 50; from 40 the pair is 250 and 500, and so on,
// ten times more for each further 20 levels.
double UpgradeCategoryDetails::GetMaxMinValueForLevel(int level) {
  if (level < 20) return 5;
  return std::pow(10.0, level / 20 - 1) * (level % 20 < 4 ? 25 : 50);
}

// Also a step and not a total: reaching level 49 adds 1, level 50 adds 5, and level 200 or higher
// adds 200.
double UpgradeCategoryDetails::GetTradingValueForLevel(int level) {
  if (level < 50) return 1;
  if (level < 100) return 5;
  if (level < 150) return 20;
  if (level < 200) return 50;
  return 200;
}

// Damage and trading add a step to the present value, while the other three look their value up by
// levelDiff. Fitness and luck move that index up, the blacksmith moves it down.
double UpgradeCategoryDetails::GetNextUpgradeValue() const {
  const UpgradeSaveData& r = record();
  switch (upgradeType) {
    case UpgradeType::Fitness: return UpgradeHelper::GetFitnessValueForIndex(StepBy(r.levelDiff, 1));
    case UpgradeType::MinDamage:
    case UpgradeType::MaxDamage: return r.value + GetMaxMinValueForLevel(StepBy(r.level, 1));
    case UpgradeType::Luck: return UpgradeHelper::GetLuckValueForIndex(StepBy(r.levelDiff, 1));
    case UpgradeType::Blacksmith: return UpgradeHelper::GetForgeCost(StepBy(r.levelDiff, -1));
    case UpgradeType::Trading: return r.value + GetTradingValueForLevel(StepBy(r.level, 1));
  }
  return 0;
}

UpgradeSaveData& UpgradeCategoryDetails::record() const { return RecordOf(upgradeType); }

bool UpgradeCategoryDetails::CanAffordLevel(int level) const {
  // Without a wallet manager nothing is affordable; UpgradeItem relies on this when it later pays
  // through the manager without another check.
  WalletManager* wallet = WalletManager::Instance.get();
  return wallet && wallet->CanAfford(Cost(0, CalculateUpgrade(level)));
}

bool UpgradeCategoryDetails::CanFreeUpgrade() const {
  const SaveData* save = DataManager::SaveInUse();
  return save && save->freeUpgrades > 0;
}

bool UpgradeCategoryDetails::IsDamageCategory() const {
  return upgradeType == UpgradeType::MinDamage || upgradeType == UpgradeType::MaxDamage;
}

bool UpgradeCategoryDetails::HeldBackByTutorial() const {
  if (TutorialManager::CurrentStep() != kDamageTutorialStep) return false;
  // During the step the other categories wait entirely, and a damage bound waits once it has its
  // levels, which leaves only the bound that still lacks some.
  return !IsDamageCategory() || record().level >= kDamageTutorialLevels;
}

void UpgradeCategoryDetails::UpgradeItem(bool freeUpgrade) {
  if (HeldBackByTutorial()) {
    StartRoutine(ShowAvailableAfterTutTooltip());
    return;
  }
  SaveData* inUse = DataManager::SaveInUse();
  if (!inUse) return;
  SaveData& save = *inUse;
  UpgradeSaveData& r = record();
  // The buttons gate these, but the operation is reachable without them, and a paid level must
  // not go through unpaid nor a free one drive the count below 0.
  if (freeUpgrade ? !CanFreeUpgrade() : !CanAffordLevel(StepBy(r.level, 1))) return;
  if (r.level == std::numeric_limits<int32_t>::max()) return;  // no level beyond the last countable one

  // Must be taken before the record changes: it reads the present level and index, and after the
  // switch it would give the value one purchase further on.
  const double next = GetNextUpgradeValue();
  switch (upgradeType) {
    case UpgradeType::Fitness:
    case UpgradeType::Luck:
      // This value was looked up for the index set on the next line, so the two must change
      // together.
      r.value = next;
      r.levelDiff = StepBy(r.levelDiff, 1);
      r.level += 1;
      break;
    case UpgradeType::MinDamage: {
      // Both bounds move up by the same step; the maximum's level stays.
      const double old = r.value;
      r.value = next;
      // Bounds of 40 and 60 with a step of 5 become 45 and 65, so the gap stays 20; only a
      // purchase of the maximum widens it.
      RecordOf(UpgradeType::MaxDamage).value += next - old;
      r.level += 1;
      break;
    }
    case UpgradeType::MaxDamage:
      r.value = next;
      r.level += 1;
      break;
    case UpgradeType::Blacksmith:
      r.value = next;
      r.levelDiff = StepBy(r.levelDiff, -1);
      r.level += 1;
      break;
    case UpgradeType::Trading:
      r.value = next;
      r.level += 1;
      break;
  }
  // Runs after the level is raised, because the forge price is based on the damage level and has
  // to see the new one.
  if (IsDamageCategory()) {
    CheckLuckLevelDiffChange();
    IncreaseFitnessLevelDiffThreat();
    CheckBlacksmithLevelDiffChange();
  }
  // The three checks below read the save or the quest record, so they come after the level is
  // written and count the purchase just made.
  CheckAchievement(AchievementFor(upgradeType));
  CheckTotalUpgradesAchievement();
  CheckQuest();

  // The record already holds the new level, so the price is asked for that level without adding
  // one. A stored level of 4 was checked at the price of level 5, is now 5, and is charged as
  // level 5.
  if (freeUpgrade)
    save.freeUpgrades -= 1;
  else
    WalletManager::Instance->Spend(Cost(0, CalculateUpgrade(record().level)));  // the level just bought
  SoundManager::Post(&SoundManager::UI_upgrades_click, gameObject());
  // Sent once the cost is settled, so listeners find the new level together with the lowered
  // balance or free count.
  EventBroker::ExecuteEvent<UpgradeType>(EventManagerEnum::UPGRADE, upgradeType);
  UpdateData();
  CheckTutorial();

  // The block may be absent from the save and is created here when needed. Free and paid purchases
  // both count, and the count stops at its largest value instead of wrapping.
  if (!save.persistentData) save.persistentData.emplace();
  int64_t& upgrades = save.persistentData->upgrades;
  if (upgrades < std::numeric_limits<int64_t>::max()) upgrades += 1;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
    analytics->SendLeaderboard("total_upgrades", upgrades);
}

void UpgradeCategoryDetails::CheckLuckLevelDiffChange() {
  UpgradeSaveData& luck = RecordOf(UpgradeType::Luck);
  // The flag spreads the loss over two damage purchases, of either bound: from index 7 the first
  // only sets the flag, the second clears it and leaves 6. The value is recomputed only when the
  // index moves.
  if (luck.levelDiffThreat) {
    luck.levelDiffThreat = false;
    luck.levelDiff = StepBy(luck.levelDiff, -1);
    luck.value = UpgradeHelper::GetLuckValueForIndex(UpgradeHelper::GetIndexForLuckLevels(luck.levelDiff));
  } else {
    luck.levelDiffThreat = true;
  }
}

void UpgradeCategoryDetails::IncreaseFitnessLevelDiffThreat() {
  UpgradeSaveData& fitness = RecordOf(UpgradeType::Fitness);
  // Only the count grows here; the fitness index and value are left as they are.
  fitness.fitnessLevelDiffThreatCount = StepBy(fitness.fitnessLevelDiffThreatCount, 1);
}

void UpgradeCategoryDetails::CheckBlacksmithLevelDiffChange() {
  UpgradeSaveData& blacksmith = RecordOf(UpgradeType::Blacksmith);
  // The same rhythm of two purchases as for luck, but the index rises, which takes back one
  // blacksmith purchase, as that lowers it by one.
  if (blacksmith.levelDiffThreat) {
    blacksmith.levelDiffThreat = false;
    blacksmith.levelDiff = StepBy(blacksmith.levelDiff, 1);
  } else {
    blacksmith.levelDiffThreat = true;
  }
  // The damage level is the price's base, so the price moves even when the index stays.
  blacksmith.value = UpgradeHelper::GetForgeCost(blacksmith.levelDiff);
}

void UpgradeCategoryDetails::CheckAchievement(AchievementType type) {
  // Stored levels are one below the shown ones, so a stored 9 is reported as 10; widening first
  // keeps the largest level from overflowing.
  ReportGoals(type, int64_t(record().level) + 1);
}

void UpgradeCategoryDetails::CheckTotalUpgradesAchievement() {
  const DataManager* manager = DataManager::Instance.get();
  const SaveData* save = DataManager::SaveInUse();
  if (!manager || !manager->SocialActivated() || !save) return;
  int64_t total = 0;
  // Adds up the shown levels, so six records at a stored level of 0 already give a total of 6.
  for (const UpgradeSaveData& record : save->upgradeSaveData) total += int64_t(record.level) + 1;
  ReportGoals(AchievementType::TotalUpgrades, total);
}

void UpgradeCategoryDetails::CheckQuest() {
  CustomizeManager* quests = CustomizeManager::Instance.get();
  QuestSaveData* record = quests ? quests->CountingRecord(QuestFor(upgradeType)) : nullptr;
  if (!record) return;
  // The level quests count all but the last purchase, which finishes the quest uncounted.
  const int c = record->currentValue;
  // With a goal of 5, a value of 2 becomes 3, and the next purchase finds 3 and finishes the
  // quest. The sum is widened because a value near the integer limit would overflow.
  if (int64_t(c) + 2 < record->progressGoal) {
    record->currentValue = c + 1;
    quests->UpdateCustomizePopupData();
  } else {
    quests->FinishQuest();
  }
}

engine::Routine UpgradeCategoryDetails::ShowAvailableAfterTutTooltip() {
  if (engine::GameObject* tooltip = tooltipObject.get()) tooltip->SetActive(true);
  co_await engine::WaitForSeconds(kTooltipSeconds);
  // Looked up again, as the object may have gone during the wait.
  if (engine::GameObject* tooltip = tooltipObject.get()) tooltip->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Display

void UpgradeCategoryDetails::OnEnabled() {
  UpgradeSaveData& r = record();
  // The forge may have moved the fitness index since the panel was last shown.
  if (upgradeType == UpgradeType::Fitness) r.value = UpgradeHelper::GetFitnessValueForIndex(r.levelDiff);
  UpdateData();
  CheckTutorial();
  // UpdateData has already set the buy button once; later wallet changes recheck the button alone
  // and leave the texts.
  listeners_.Listen<&UpgradeCategoryDetails::CanAfford>(EventManagerEnum::WALLET_UPDATE, this);
}

void UpgradeCategoryDetails::OnDisabled() {
  // When a damage panel goes away during the step, the upgrade screen decides where to lead next;
  // it ignores the call if it is hidden itself.
  if (TutorialManager::CurrentStep() == kDamageTutorialStep && IsDamageCategory()) {
    if (PopupManager* popups = PopupManager::Instance.get())
      if (UIPopupUpgrade* popup = popups->upgradePopup.get()) popup->CheckTutorial();
  }
  // The routine that hides the tooltip may not get to its end on a disabled panel, so the next
  // opening must not depend on it.
  if (engine::GameObject* tooltip = tooltipObject.get()) tooltip->SetActive(false);
}

void UpgradeCategoryDetails::UpdateData() {
  const SaveData* inUse = DataManager::SaveInUse();
  if (!inUse) return;
  const SaveData& save = *inUse;
  const UpgradeSaveData& r = record();
  const GameTranslations& texts = InstalledContent::Translations();
  // One number serves twice: a stored level of 4 is shown as 5, and 5 is also the level at which
  // the next purchase is priced.
  const int L = StepBy(r.level, 1);
  const float multiplicator = InstalledContent::Settings().autoSwingMultiplicator;

  if (engine::Label* label = levelText.get()) label->SetText(texts.t("Lvl") + " " + Joined(NumberHelper::FormatNumber(L), " "));

  const std::string unit = texts.t(upgradeKey + ".currency");
  // Bonuses go into this shown figure only; r.value stays without them, and so does the step
  // worked out below.
  double shown = r.value;
  switch (upgradeType) {
    case UpgradeType::Fitness:
      shown = UpgradeHelper::SwingsPerMinute(double(multiplicator), r.value,
                                             CustomizeManager::CurrentBonus(BonusType::AutoSwingIncrease));
      break;
    case UpgradeType::MinDamage:
      shown = RaisedByPercent(r.value, CustomizeManager::CurrentBonus(BonusType::MinDamageIncrease));
      break;
    case UpgradeType::MaxDamage:
      shown = RaisedByPercent(r.value, CustomizeManager::CurrentBonus(BonusType::MaxDamageIncrease));
      break;
    default: break;
  }
  std::string suffix;
  // The bonus from soft resets is held apart from the trading value, so it is shown as its own
  // addend and left out while it is 0.
  if (upgradeType == UpgradeType::Trading && save.softResetTradingValue > 0)
    suffix = "<size=100%> +" + NumberHelper::ReturnFormattedNumber(save.softResetTradingValue, 100, true) + " <size=70%>" + unit;
  if (engine::Label* label = currentUpgradeValueText.get())
    label->SetText(Joined(NumberHelper::FormatNumber(shown), " <size=70%>") + " " + unit + suffix);

  // A forge price going from 100 to 90 gives a step of -10, shown as "- 10". The fitness step is
  // scaled by the same setting that goes into the swings per minute above.
  double step = GetNextUpgradeValue() - r.value;
  std::string prefix = "+";
  if (upgradeType == UpgradeType::Blacksmith) prefix = "- ";  // the number format drops the sign
  if (upgradeType == UpgradeType::Fitness) step *= multiplicator;
  if (engine::Label* label = nextUpgradeValueText.get())
    label->SetText(prefix + Joined(NumberHelper::FormatNumber(step), " <size=70%>") + " " + unit);

  if (engine::Label* label = nextUpgradeCostText.get())
    label->SetText(Joined(NumberHelper::FormatNumber(CalculateUpgrade(L)), " <size=80%>"));

  const bool hasFree = save.freeUpgrades > 0;
  if (engine::Label* label = freeUpgradeText.get()) {
    label->SetText(texts.t("button.free", save.freeUpgrades));
    label->gameObject().SetActive(hasFree);
  }
  if (engine::GameObject* button = freeUpgradeButtonObject.get()) button->SetActive(hasFree);
  CanAfford();
}

void UpgradeCategoryDetails::CanAfford() {
  // Asks the same question as the gate in UpgradeItem, so the button and the purchase judge by one
  // price.
  if (engine::Button* button = upgradeButton.get()) button->interactable = CanAffordLevel(StepBy(record().level, 1));
}

void UpgradeCategoryDetails::CheckTutorial() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!tutorial || tutorial->CurStep() != kDamageTutorialStep || !IsDamageCategory()) return;
  // Hidden first in either case: the pointer may still sit on a target that the last purchase has
  // settled, and the routine brings it back after its delay if more levels are needed.
  tutorial->HidePointer();
  // This bound is done, so the upgrade screen takes over and either leads to the other bound or
  // ends the step.
  if (record().level >= kDamageTutorialLevels) {
    if (PopupManager* popups = PopupManager::Instance.get())
      if (UIPopupUpgrade* popup = popups->upgradePopup.get()) popup->CheckTutorial();
    return;
  }
  if (gameObject().activeInHierarchy()) StartRoutine(DelayUpgradeTutorial(upgradeType));
}

engine::Routine UpgradeCategoryDetails::DelayUpgradeTutorial(UpgradeType type) {
  co_await engine::WaitForSeconds(kPointerDelaySeconds);
  TutorialManager* tutorial = TutorialManager::Instance.get();
  // If there is no button to point at, the screen closes; its OnDisabled then hands the step back
  // to the tutorial manager if it is still current and levels are missing.
  if (tutorial && !tutorial->PointAt(tutorial->UpgradeBuyButton(type), "the upgrade screen's buy button"))
    if (PopupManager* popups = PopupManager::Instance.get())
      if (UIPopupUpgrade* popup = popups->upgradePopup.get()) popup->Close();
}

void UpgradeCategoryDetails::OnForgeClick() {
  // Refused in this step for all categories, damage included, because going to the forge would
  // close the upgrade screen in the middle of it.
  if (TutorialManager::CurrentStep() == kDamageTutorialStep) {
    StartRoutine(ShowAvailableAfterTutTooltip());
    return;
  }
  PopupManager* popups = PopupManager::Instance.get();
  if (!popups) return;
  if (UIPopupUpgrade* popup = popups->upgradePopup.get()) popup->Close();
  if (UIPopupForge* forge = popups->forgePopup.get()) forge->Show();
}

}  // namespace game
