/*
 * Runs one forge from the click to the result panel and keeps the screen's texts and buttons in
 * step with the save. A click only starts the animation; when that ends, the relay component at
 * the bottom finds this popup through the popup manager and has it pay, roll and open the success
 * or failure panel. Prices, damage bounds and luck are computed afresh from the upgrade records at
 * each use. The save carries the state from one forge to the next: the axe's damage, the booster,
 * the free-luck charge and the number of successes.
 */
#include "screens/forge/ui_popup_forge.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/composite_format.hpp"
#include "data/content_amount.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/customize/bonus_percent.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/player/player_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "services/analytics_manager.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/popups/gem_or_advertisement.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

// A missing record counts as 0, so the getters built on this need no null test of their own.
double RecordValue(UpgradeType type) {
  const UpgradeSaveData* record = UpgradeHelper::GetUpgradeForType(type);
  return record ? record->value : 0;
}

// A damage bound raised by its item bonus.
double WithPercentBonus(double value, BonusType type) { return RaisedByPercent(value, CustomizeManager::CurrentBonus(type)); }

// The amount, a size tag and the large-number name.
std::string SizedNumber(double amount, const char* sizeTag) {
  const FormattedNumber f = NumberHelper::FormatNumber(amount);
  return f.number + sizeTag + f.largeName;
}

std::string ShortNumber(double amount) { return NumberHelper::ReturnFormattedNumber(amount, 100, true); }

// The change from the old axe to the new one; a weaker new axe shows a loss, not a gain.
std::string GainText(double newDamage, double oldDamage) {
  if (newDamage >= UIPopupForge::kGainTextLimit) return {};
  // Rounded before the sign is chosen: 16.2 against 12.5 is a change of 3.7, so 4 is shown with a
  // plus. The sign is written by hand, which is why ShortNumber gets the absolute value.
  const double g = std::nearbyint(double(float(newDamage - oldDamage)));
  return std::string(g < 0 ? " (-" : " (+") + ShortNumber(std::fabs(g)) + ")";
}

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.get()) l->SetText(std::move(text));
}

// The scene's picture of an axe of this damage; the image keeps its picture when there is none.
void ShowAxePicture(const engine::Ref<engine::Image>& image, double damage) {
  if (engine::Image* i = image.get(); i && PlayerManager::Instance)
    if (engine::Sprite picture = PlayerManager::Instance->GetAxe(damage)) i->sprite = std::move(picture);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Without a wallet nothing can be paid. A true result therefore also proves that the wallet
// exists, and OnForgeAnimationFinished relies on that when it spends without a null test.
bool CanPay(const Cost& cost) {
  WalletManager* wallet = WalletManager::Instance.get();
  return wallet && wallet->CanAfford(cost);
}

bool HasGem() {
  WalletManager* wallet = WalletManager::Instance.get();
  return wallet && wallet->HasHard(1);
}

bool InTutorialForgeStep() { return TutorialManager::CurrentStep() == UIPopupForge::kTutorialForgeStep; }

}  // namespace

// ------------------------------------------------------------------ values

double UIPopupForge::GetMinUpgradeValue() const {
  return WithPercentBonus(RecordValue(UpgradeType::MinDamage), BonusType::MinDamageIncrease);
}

double UIPopupForge::GetMaxUpgradeValue() const {
  return WithPercentBonus(RecordValue(UpgradeType::MaxDamage), BonusType::MaxDamageIncrease);
}

// In percent and without an item bonus, unlike the two damage bounds.
double UIPopupForge::GetLuckUpgradeValue() const { return RecordValue(UpgradeType::Luck); }

double UIPopupForge::GetBlacksmithUpgradeValue() const { return RecordValue(UpgradeType::Blacksmith); }

Cost UIPopupForge::GetForgeCost() const {
  return Cost(0, LoweredByPercent(GetBlacksmithUpgradeValue(), CustomizeManager::CurrentBonus(BonusType::ForgeReduceCost)));
}

// Reads the axe still in the save, so ForgeSuccess must call it before storing the new damage. The
// result is whole: an axe of damage 12 comes to 9.6 and sells for 10.
double UIPopupForge::CalculateAxeWorth() const {
  const SaveData* save = DataManager::SaveInUse();
  return save ? std::nearbyint(save->axeDamageV2 * kSaleShare) : 0;
}

namespace {
// Each thread has its own source, so draws need no lock and a reset leaves the other threads'
// sources alone.
std::unique_ptr<engine::DoubleSource>& ThisThreadsSource() {
  thread_local std::unique_ptr<engine::DoubleSource> source;
  return source;
}

float TutorialAxeDamage() {
  return ContentAmount(InstalledContent::Settings().tutorialAxeDamage, "the tutorial axe's damage");
}
}  // namespace

engine::DoubleSource& UIPopupForge::rnd() {
  std::unique_ptr<engine::DoubleSource>& source = ThisThreadsSource();
  if (!source) source = engine::NewDoubleSource();
  return *source;
}

void UIPopupForge::ResetRandomSource() { ThisThreadsSource().reset(); }

// ------------------------------------------------------------------ life cycle

void UIPopupForge::OnEnabled() {
  UpdateData();
  CheckTutorial();
  SoundManager::Post(&SoundManager::Animation_forge_start, gameObject());
  listeners_.Listen<&UIPopupForge::CheckForAd, AdType>(EventManagerEnum::AD_Loaded, this);
  listeners_.Listen<&UIPopupForge::OnAdWatched, AdType>(EventManagerEnum::AD_Watched, this);
  listeners_.Listen<&UIPopupForge::CanAfford>(EventManagerEnum::WALLET_UPDATE, this);
  // UpdateData has already done this if there is a save. Without one it returns early, and this
  // call is what hides the free-luck button.
  CheckForAd(AdType::Forge);
}

void UIPopupForge::OnDisabled() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  // Closing during the forge step tells the tutorial how it went: a timer follows a success, the
  // callback a visit without one. _forged is never set back, so one success counts for every later
  // closing of this object.
  if (tutorial && tutorial->TutorialMode() && InTutorialForgeStep()) {
    if (_forged) {
      tutorial->StartTimerForTutorialInit();
    } else {
      tutorial->OpenForgeCallback(false);
    }
  }
}

// ------------------------------------------------------------------ display

void UIPopupForge::CanAfford() {
  if (engine::Button* button = upgradeButton.get()) button->interactable = CanPay(GetForgeCost());
}

void UIPopupForge::UpdateData() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  SetText(minText, SizedNumber(GetMinUpgradeValue(), " <size=60%>"));
  SetText(maxText, SizedNumber(GetMaxUpgradeValue(), " <size=60%>"));
  SetText(currentDamageText, SizedNumber(save->axeDamageV2, " <size=80%>"));
  ShowAxePicture(currentAxeImage, save->axeDamageV2);
  // A pending free-luck charge makes the next roll certain. Otherwise this is the bare luck value:
  // the booster and the guaranteed first forges are not counted in.
  SetText(successRateText, save->forgeAdLuck > 0
                               ? std::string("100%")
                               : CompositeFormat::Format("{0}%", {FormatArg(GetLuckUpgradeValue())}).value_or("100%"));
  CanAfford();
  SetText(priceText, SizedNumber(GetForgeCost().soft, " <size=80%>"));
  CheckForAd(AdType::Forge);
}

void UIPopupForge::CheckForAd(AdType /*type*/) {
  const bool gem = HasGem();
  const SaveData* save = DataManager::SaveInUse();
  // Offered only while no free luck is pending, so that a gem or an advertisement is not used up
  // for a charge the player already has. The tutorial hides it too.
  SetShown(freeButton, !TutorialManager::InTutorialMode() && save && save->forgeAdLuck == 0 && (AdvertisementReady() || gem));
  SetShown(freeIconAd, !gem);
  SetShown(freeIconSkip, gem);
}

// ------------------------------------------------------------------ free luck

void UIPopupForge::ShowAd() {
  if (HasGem()) {
    // HasGem has just shown that the wallet exists. The gem path then calls the same handler as a
    // watched advertisement, so both grant luck in one place.
    WalletManager::Instance->SpendHard(1);
    OnAdWatched(AdType::Forge);
  } else {
    ShowAdvertisement(AdType::Forge);
  }
}

void UIPopupForge::OnAdWatched(AdType type) {
  SaveData* save = DataManager::SaveInUse();
  if (type != AdType::Forge || !save) return;
  // Set, not added: charges do not pile up.
  save->forgeAdLuck = 1;
  UpdateData();
}

// ------------------------------------------------------------------ forging

void UIPopupForge::OnForgeClick() {
  // The button gates this, but a click can also come from elsewhere (a driver, a test): a price
  // that cannot be paid starts nothing, and a forge already running is not started again.
  if (!CanPay(GetForgeCost())) return;
  // The transition object's active state doubles as the mark of a running forge. It is set at the
  // end of this method and cleared first thing in OnForgeAnimationFinished.
  if (transitionObject && transitionObject->activeSelf()) return;
  SoundManager::Post(&SoundManager::Animation_forge_main, gameObject());
  if (TutorialManager* tutorial = TutorialManager::Instance.get()) tutorial->HideTutorial();
  SetShown(transitionObject, true);
}

// `a` is the chance from 0 to 1 and `r` the roll. The early guarantee needs some luck, so at a
// chance of 0 it does not apply; the tutorial step succeeds regardless.
bool UIPopupForge::ForgeSucceeds(double a, double r) const {
  const SaveData* save = DataManager::SaveInUse();
  return (a > 0 && save && save->forgingLevel < kGuaranteedForges) || InTutorialForgeStep() || a >= r;
}

void UIPopupForge::OnForgeAnimationFinished() {
  // Cleared before anything can return early; otherwise OnForgeClick would take the forge as still
  // running and refuse every later click.
  SetShown(transitionObject, false);
  // The price is paid only now, seconds after the click; should the balance have dropped in the
  // meantime, the forge is off: no payment, no roll.
  const Cost cost = GetForgeCost();
  if (!CanPay(cost)) {
    UpdateData();
    return;
  }
  WalletManager::Instance->Spend(cost);

  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  double a = GetLuckUpgradeValue() / 100.0;
  // The charge is used up here, after the payment, so a forge called off for lack of money keeps
  // it. A chance of 1 beats any roll as long as the booster is no higher than 1.
  if (save->forgeAdLuck >= 1) {
    save->forgeAdLuck -= 1;
    a = 1;
  }
  const float r = engine::Random::Range(0.f, save->forgingSuccessBooster);
  if (ForgeSucceeds(a, double(r))) {
    ForgeSuccess();
  } else {
    // Shrinks the range of the next roll. At 30 percent luck the booster goes 1, 0.7, 0.4, 0.1
    // over three failures, and the fourth roll, at most 0.1, cannot exceed 0.3. A failure means
    // the roll was above `a`, so the booster was too and stays above 0.
    save->forgingSuccessBooster = float(double(save->forgingSuccessBooster) - a);
    ShowFailurePopup();
  }
  // Redraws after either outcome, since the axe, the free-luck charge and the balance may all have
  // changed.
  UpdateData();
}

void UIPopupForge::ForgeSuccess() {
  SaveData* inUse = DataManager::SaveInUse();
  if (!inUse) return;
  SaveData& save = *inUse;
  save.forgingSuccessBooster = 1;
  const double min = GetMinUpgradeValue();
  const double max = GetMaxUpgradeValue();
  const double u = rnd().NextDouble();
  // With bounds 10 and 20 and a draw of 0.25 the new damage is 12.5. If the old axe has 15, the
  // next line lifts that to 16, so the result can also end slightly above the maximum when the old
  // axe is close to it.
  double d = InTutorialForgeStep() ? double(TutorialAxeDamage()) : min + (max - min) * u;
  const double cur = save.axeDamageV2;
  if (d <= cur) d = cur + 1;
  // An old axe above the reachable maximum cannot be bettered: the new one is drawn in range.
  if (cur > max) d = min + (max - min) * rnd().NextDouble();

  SetText(successPrevDamageText, ShortNumber(d) + GainText(d, cur));
  // Taken while the save still holds the old axe; after the assignment below it would price the
  // new one.
  const double worth = CalculateAxeWorth();
  SetText(successOldAxeSoldForText, ShortNumber(worth));
  WalletManager::Instance->AddSoft(worth);
  save.axeDamageV2 = d;
  ShowAxePicture(successNewAxeImage, d);
  DecreaseFitnessUpgradePointer();
  ShowSuccessPopup();
  // Counts successes only; ForgeSucceeds compares it with kGuaranteedForges.
  save.forgingLevel += 1;
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (tutorial && InTutorialForgeStep()) tutorial->FinishStep(false);
  _forged = true;
  if (!save.persistentData) save.persistentData.emplace();
  save.persistentData->forges += 1;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
    analytics->SendLeaderboard("total_forges", save.persistentData->forges);
  EventBroker::ExecuteEvent(EventManagerEnum::FORGE_SUCCESS);
  // Asks for the step again instead of reusing the earlier answer, because FinishStep has run in
  // between.
  if (tutorial && InTutorialForgeStep()) tutorial->HideTutorial();
}

void UIPopupForge::DecreaseFitnessUpgradePointer() {
  UpgradeSaveData* fitness = UpgradeHelper::GetUpgradeForType(UpgradeType::Fitness);
  if (!fitness) return;
  // Half the count, rounded up: 3 upgrades cost 2 steps, 1 costs 1 and 0 costs none. The count is
  // cleared so that the same upgrades are not charged again at the next success.
  const int k = int(std::ceil(float(fitness->fitnessLevelDiffThreatCount) * 0.5f));
  fitness->fitnessLevelDiffThreatCount = 0;
  fitness->levelDiff -= k;
  // Must follow the change of levelDiff, from which the value is looked up.
  fitness->value = UpgradeHelper::GetFitnessValueForIndex(fitness->levelDiff);
}

// ------------------------------------------------------------------ result panels

void UIPopupForge::ShowSuccessPopup() {
  SoundManager::Post(&SoundManager::Animation_forge_success, gameObject());
  SetShown(successObject, true);
}

void UIPopupForge::HideSuccessPopup() {
  StopSounds();
  SetShown(successObject, false);
  // Closes the whole popup through its close animation, without this popup's own Close.
  if (engine::Animator* animator = _animator.get()) {
    animator->SetTrigger(AnimationHash::Close);
  } else {
    UIPopup::Close();
  }
  if (GameManager* loop = GameManager::Instance.get()) loop->CheckRateUs();
  // The quest advances when the success panel is dismissed, not when the axe is made.
  CheckQuest();
}

void UIPopupForge::ShowFailurePopup() {
  SoundManager::Post(&SoundManager::Animation_forge_fail, gameObject());
  const GameTranslations& translations = InstalledContent::Translations();
  SetText(failureTitleText, translations.t("forge.failure_header"));
  SetText(failureDescriptionText, translations.t("forge.failure_description"));
  SetText(failureHintText, translations.t("forge.failure_hint"));
  SetShown(failureForgingImageObject, false);
  SetShown(failureLuckImageObject, true);
  SetShown(failureObject, true);
}

void UIPopupForge::HideFailurePopup() {
  StopSounds();
  // The panel's close animation hides it; without one it goes at once.
  if (engine::Animator* animator = failurePopupAnimator.get()) {
    animator->SetTrigger(AnimationHash::Close);
  } else {
    SetShown(failureObject, false);
  }
}

void UIPopupForge::CheckQuest() {
  CustomizeManager* quests = CustomizeManager::Instance.get();
  QuestSaveData* record = quests ? quests->CountingRecord(QuestType::SUCCESSFULLY_FORGE) : nullptr;
  if (!record) return;
  // Progress stops at the goal, but a record already there still finishes the quest.
  if (record->currentValue < record->goal) record->currentValue += 1;
  if (record->currentValue >= record->goal) quests->FinishQuest();
}

void UIPopupForge::StopSounds() { SoundManager::Post(&SoundManager::Animation_forge_stop, gameObject()); }

void UIPopupForge::Close() {
  StopSounds();
  UIPopup::Close();
}

// ------------------------------------------------------------------ tutorial

void UIPopupForge::CheckTutorial() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!tutorial) return;
  tutorial->HidePointer();
  if (!InTutorialForgeStep()) return;
  if (TutorialController* panel = tutorial->tutorialController.get()) {
    panel->UpdatePosition(TutorialPosition::Top);
    // These are the bare records, without the item bonuses that the screen's own bounds include.
    panel->SetDescription(InstalledContent::Translations().t("tut.forge_axe", RecordValue(UpgradeType::MinDamage),
                                                             RecordValue(UpgradeType::MaxDamage)),
                          false);
  }
  if (gameObject().activeInHierarchy()) StartRoutine(DelayShowingForgeButtonTutorial());
}

engine::Routine UIPopupForge::DelayShowingForgeButtonTutorial() {
  co_await engine::WaitForSeconds(kPointerDelaySeconds);
  // Looked up after the wait, so a tutorial manager that went away in the meantime is not used.
  if (TutorialManager* tutorial = TutorialManager::Instance.get())
    tutorial->PointAt(tutorial->forgePopupButton, "the forge screen's forge button");
}

// ------------------------------------------------------------------ animation relay

void ForgeAnimationHelper::OnCreated() { OnMessage("OnForgingFinished", [this] { OnForgingFinished(); }); }

// The animation sits on another object, so the popup is reached through the manager; if either is
// gone, the event is dropped.
void ForgeAnimationHelper::OnForgingFinished() {
  PopupManager* popups = PopupManager::Instance.get();
  if (!popups) return;
  if (UIPopupForge* forge = popups->forgePopup.get()) forge->OnForgeAnimationFinished();
}

}  // namespace game
