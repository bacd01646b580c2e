/*
 * Draws one multiplier for sale and carries out its purchase. Setup stores the multiplier and
 * draws the cell; from then on wallet changes and countdown ticks redraw it, while a running
 * cooldown is written every frame. The buy button's enabled state joins price, usefulness and
 * cooldown, and the purchase relies on it. Running doubles and cooldowns live in the save, so a
 * purchase changes the save first and spends second, and the redraw that follows the spending
 * already sees the new state.
 */
#include "screens/multipliers/ui_multiplier_cell.hpp"

#include "core/misc.hpp"
#include "data/content_amount.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/log.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "screens/multipliers/ui_popup_multipliers.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace game {

namespace {

// Durations are kept in seconds and shown in hours: 5400 becomes 1.5.
constexpr double kSecondsPerHour = 3600;

const char* KindName(MultiplierType type) {
  switch (type) {
    case MultiplierType::Warp: return "Warp";
    case MultiplierType::Damage: return "Damage";
    case MultiplierType::Coins: return "Coins";
  }
  // Reached only by a value outside the listed kinds; the button still gets a usable name.
  return "Other";
}

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.get()) l->SetText(std::move(text));
}

// The content's price in gems, as the wallet may take it.
Cost PriceOf(const Multiplier& multiplier) { return Cost(ContentAmount(multiplier.costGems, "a multiplier's price"), 0); }

// A bought double: its countdown starts (a running one cannot be bought), then the price, then the
// reward popup tells what was bought.
void BuyDouble(int32_t& countdown, int32_t& maxCountdown, const Multiplier& multiplier, RewardType shown) {
  const int32_t duration = ContentAmount(multiplier.duration, "a multiplier's duration");
  countdown += duration;
  // Keeps the full length of the run beside the part that ticks down: a duration of 7200 bought at
  // 0 sets both to 7200.
  maxCountdown = countdown;
  if (WalletManager* wallet = WalletManager::Instance.get()) wallet->Spend(PriceOf(multiplier));
  PopupManager* popups = PopupManager::Instance.get();
  if (UIPopupReward* rewardPopup = popups ? popups->rewardPopup.get() : nullptr) {
    RewardData data;
    data.rewardType = shown;
    data.amount = duration;
    rewardPopup->Setup(data);
  }
}

}  // namespace

// Only subscribes. The first drawing comes from Setup, which has to supply the multiplier.
void UIMultiplierCell::OnEnabled() {
  listeners_.Listen<&UIMultiplierCell::UpdateData>(EventManagerEnum::WALLET_UPDATE, this);
  listeners_.Listen<&UIMultiplierCell::UpdateData>(EventManagerEnum::MULTIPLIER_COUNTDOWN, this);
}

void UIMultiplierCell::Setup(const Multiplier& multiplier) {
  // A copy, so the cell does not depend on how long the caller's record lives, and later changes
  // to that record need a new Setup.
  _multiplier = multiplier;
  // Each kind's button has a name of its own, for scripted runs.
  if (engine::Button* button = buyButton.get())
    button->gameObject().SetName(std::string("MultiplierBuy") + KindName(multiplier.type));
  UpdateData();
}

void UIMultiplierCell::UpdateData() {
  PopupManager* popups = PopupManager::Instance.get();
  const UIPopupMultipliers* screen = popups ? popups->multipliersPopup.get() : nullptr;
  // Without the popup manager, the screen or a look for this kind, the pictures and colours stay
  // as they are, and the texts and button are still updated.
  if (const MultiplierTypeData* look = screen ? screen->LookOf(_multiplier.type) : nullptr) {
    if (engine::Image* image = icon.get()) image->sprite = look->icon;
    if (engine::Image* image = background.get()) image->color = look->backgroundColor;
    if (engine::Image* image = glow.get()) image->color = look->glow;
  }
  const GameTranslations& translations = InstalledContent::Translations();
  SetText(titleText, translations.t(_multiplier.title));
  SetText(descText, GetDescription());
  SetText(badgeText, translations.t(_multiplier.durationDescription, double(_multiplier.duration) / kSecondsPerHour));
  // Read once, so the price text and the button's state agree within one redraw.
  const bool cooledDown = IsCooledDown();
  // While cooling down, the time left is drawn every frame instead.
  if (cooledDown) SetText(buttonPriceText, std::to_string(_multiplier.costGems));
  const WalletManager* wallet = WalletManager::Instance.get();
  if (engine::Button* button = buyButton.get())
    button->interactable = wallet && wallet->CanAfford(GetCost()) && HasReward() && cooledDown;
}

void UIMultiplierCell::OnUpdate() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  const auto entry = save->multipliersCooldown.find(_multiplier.title);
  if (entry != save->multipliersCooldown.end()) SetText(buttonPriceText, Misc::ToTime(float(entry->second), false));
}

// Worked out at each call and not cached, so description, button and purchase follow the current
// state. Without a game manager it is 0, which HasReward treats as nothing to buy.
double UIMultiplierCell::WarpReward() const {
  const GameManager* loop = GameManager::Instance.get();
  return loop ? loop->CalculateIdleReward(_multiplier.duration, true) : 0;
}

std::string UIMultiplierCell::GetDescription() const {
  const GameTranslations& translations = InstalledContent::Translations();
  // A warp that would earn nothing explains why instead of naming an amount. Auto swings are
  // tested first, so an axe without them gets that message even when the reward is 0 as well.
  if (_multiplier.type == MultiplierType::Warp) {
    const SaveData* save = DataManager::SaveInUse();
    // The bare upgrade: an item's extra swings do not count here.
    if (!save || UpgradeHelper::GetFitnessValueOf(*save) <= 0)
      return translations.t("multiplier.warp.axe-no-auto-swing");
    if (WarpReward() == 0) return translations.t("multiplier.warp.axe-makes-no-damage");
  }
  return translations.t(_multiplier.description, GetDescriptionValue());
}

// The number put into the description: the coins a warp would earn, or the hours a double lasts.
std::string UIMultiplierCell::GetDescriptionValue() const {
  if (_multiplier.type == MultiplierType::Warp) return NumberHelper::ReturnFormattedNumber(WarpReward(), 100, true);
  const float hours = float(_multiplier.duration) / float(kSecondsPerHour);
  return NumberHelper::ReturnFormattedNumber(hours, 100, true);
}

bool UIMultiplierCell::IsCooledDown() const {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return true;
  // Cooldowns are keyed by title, so multipliers with the same title would share one.
  const auto entry = save->multipliersCooldown.find(_multiplier.title);
  return entry == save->multipliersCooldown.end() || entry->second <= 0;
}

Cost UIMultiplierCell::GetCost() const { return PriceOf(_multiplier); }

bool UIMultiplierCell::HasReward() const {
  const SaveData* save = DataManager::SaveInUse();
  switch (_multiplier.type) {
    case MultiplierType::Warp: return WarpReward() > 0;
    // The countdown is a whole number, so below 1 means the double is not running. Refusing a
    // running one keeps BuyDouble from adding a second duration on top.
    case MultiplierType::Damage: return save && save->damageMultiplierCountdown < 1;
    case MultiplierType::Coins: return save && save->coinMultiplierCountdown < 1;
  }
  return true;
}

void UIMultiplierCell::OnBuyClick() {
  SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  switch (_multiplier.type) {
    case MultiplierType::Coins:
      // The countdown and its maximum go in by reference, so BuyDouble writes straight into the
      // save. Each kind must be given its own pair and the matching reward type.
      BuyDouble(save->coinMultiplierCountdown, save->maxCoinMultiplierCountdown, _multiplier, RewardType::Coins2x);
      break;
    case MultiplierType::Damage:
      BuyDouble(save->damageMultiplierCountdown, save->maxDamageMultiplierCountdown, _multiplier, RewardType::Damage2x);
      break;
    case MultiplierType::Warp: BuyWarp(*save); break;
  }
}

// Every test that can refuse the warp comes before the cooldown and the price, so a refusal leaves
// the save and the wallet untouched.
void UIMultiplierCell::BuyWarp(SaveData& save) {
  PopupManager* popups = PopupManager::Instance.get();
  UIPopupWelcomeBack* welcomeBack = popups ? popups->welcomeBackPopup.get() : nullptr;
  if (!welcomeBack) {
    engine::Debug::LogError("No welcome-back screen to pay the time warp through");
    return;
  }
  // An open welcome-back screen keeps the reward it shows, so a warp bought now would pay nothing.
  if (welcomeBack->gameObject().activeSelf()) return;
  // Fixed before anything is changed, so the amount tested here is exactly the amount handed to
  // the welcome-back screen after the spending.
  const double reward = WarpReward();
  if (reward <= 0) return;
  // The cooldown comes before the price: the wallet's redraw then already disables the button, so
  // neither a second press nor a redraw inside the spend can buy the warp twice.
  save.multipliersCooldown[_multiplier.title] = ContentAmount(_multiplier.cooldown, "a multiplier's cooldown");
  if (WalletManager* wallet = WalletManager::Instance.get()) wallet->Spend(GetCost());
  welcomeBack->Setup(reward, float(_multiplier.duration), true);
}

}  // namespace game
