/*
 * Shows one reward and pays it in two steps. Setup corrects the amount, books coins and gems in
 * the save as unclaimed, draws the texts and opens the popup; Claim pays out and closes it.
 * Because the booking lives in the save, coins not yet claimed outlast the popup. Free upgrades
 * and idle time are not booked and reach the save only in Claim.
 */
#include "ui/popups/ui_popup_reward.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/checked_int.hpp"
#include "data/composite_format.hpp"
#include "data/content_amount.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "ui/hud/cauldron_controller.hpp"

namespace game {

namespace {

// Multiplier rewards carry seconds and are shown in hours, so 7200 reads as 2; idle-time rewards
// carry hours and are saved as seconds.
constexpr double kSecondsPerHour = 3600;

std::string ShortNumber(double amount) { return NumberHelper::ReturnFormattedNumber(amount, 100, true); }

// "{0:0.##}"-style texts: the amount with at most two decimals, then the translated caption.
std::string AmountWithCaption(const char* format, double amount, const std::string& caption) {
  // If the format cannot be applied, the caption stands alone.
  return CompositeFormat::Format(format, {FormatArg(amount), FormatArg(caption)}).value_or(caption);
}

struct Look {
  const char* buttonKey;
  std::string amountText;
};

}  // namespace

// Position in the scene's icon list, whose order must match these numbers; -1 for a value outside
// the enum.
int UIPopupReward::IconSlot(RewardType type) {
  switch (type) {
    case RewardType::Soft: return 0;
    case RewardType::Coins2x: return 1;
    case RewardType::Damage2x: return 2;
    case RewardType::Cauldron: return 3;
    case RewardType::Hard: return 4;
    case RewardType::FreeUpgrades: return 5;
    case RewardType::MaxIdleTime: return 6;
  }
  return -1;
}

void UIPopupReward::OnEnabled() {
  listeners_.Listen<&UIPopupReward::UpdateTexts>(EventManagerEnum::LANGUAGE_CHANGED, this);
  SoundManager::Post(&SoundManager::Animation_reward_normal, gameObject());
}

// The amount is corrected in the popup's own copy first, so booking, texts and Claim all work from
// the same figure.
void UIPopupReward::Setup(RewardData rewardData) {
  _rewardData = rewardData;
  // The cauldron's multiplier has a floor of its own (below).
  if (_rewardData.rewardType != RewardType::Cauldron) _rewardData.amount = ContentAmount(_rewardData.amount, "a reward");
  SaveData* save = DataManager::SaveInUse();
  switch (_rewardData.rewardType) {
    case RewardType::Soft:
      // Added, not assigned: with 50 still unclaimed, a reward of 100 books 150, and Claim pays
      // the whole sum.
      if (save) save->unclaimedSoftAmount += _rewardData.amount;
      break;
    case RewardType::Hard:
      // Nothing pays gems yet; they are kept booked.
      if (save) save->unclaimedHardAmount += _rewardData.amount;
      break;
    case RewardType::Cauldron:
      // The negated comparison also catches NaN, which a plain less-than would let through.
      if (!(_rewardData.amount >= kLeastCauldronMultiplier)) _rewardData.amount = kLeastCauldronMultiplier;
      // Only the gain is booked, since the player keeps the balance: 200 coins at x3 book 400,
      // which makes 600 once paid.
      if (save) save->unclaimedSoftAmount += save->softAmount * (_rewardData.amount - 1);
      break;
    default:
      break;
  }
  UpdateTexts();
  // Claim hides the button, so each new reward has to bring it back.
  if (engine::GameObject* button = claimButton.get()) button->SetActive(true);
  Show();
}

// Also runs on a language change while the popup is open, so it must only draw and never book or
// pay.
void UIPopupReward::UpdateTexts() {
  const GameTranslations& translations = InstalledContent::Translations();
  std::optional<Look> look;
  switch (_rewardData.rewardType) {
    case RewardType::Soft:
    case RewardType::Hard:
      look = Look{"rewardpopup.button.claim", ShortNumber(_rewardData.amount)};
      break;
    case RewardType::Coins2x:
      look = Look{"rewardpopup.button.coins_2x", ShortNumber(_rewardData.amount / kSecondsPerHour) + " H"};
      break;
    case RewardType::Damage2x:
      look = Look{"rewardpopup.button.damage_2x", ShortNumber(_rewardData.amount / kSecondsPerHour) + " H"};
      break;
    case RewardType::Cauldron:
      look = Look{"rewardpopup.button.claim",
                  AmountWithCaption("x{0:0.##} {1}", _rewardData.amount, translations.t("cauldron.multiply_money"))};
      break;
    case RewardType::FreeUpgrades:
      look = Look{"rewardpopup.button.claim",
                  ShortNumber(_rewardData.amount) + " " + translations.t("cauldron.free_upgrades")};
      break;
    case RewardType::MaxIdleTime:
      look = Look{"rewardpopup.button.claim",
                  AmountWithCaption("+{0:0.##}h {1}", _rewardData.amount, translations.t("cauldron.max_idle_time"))};
      break;
  }
  // A type outside the enum leaves the previous icon and texts in place.
  if (!look) return;
  const int slot = IconSlot(_rewardData.rewardType);
  if (engine::Image* image = icon.get(); image && slot >= 0 && slot < int(icons.size())) image->sprite = icons[size_t(slot)];
  if (engine::Label* label = claimButtonText.get()) label->SetText(translations.t(look->buttonKey));
  if (engine::Label* label = text.get()) label->SetText(std::move(look->amountText));
}

void UIPopupReward::Claim() {
  SaveData* save = DataManager::SaveInUse();
  GameManager* loop = GameManager::Instance.get();
  switch (_rewardData.rewardType) {
    case RewardType::Soft:
    case RewardType::Cauldron:
      if (save) {
        // The booked sum is handed over before it is cleared; the other order would pay zero.
        if (loop) loop->AddCoinEffect(save->unclaimedSoftAmount, true);
        save->unclaimedSoftAmount = 0;
      }
      if (_rewardData.rewardType == RewardType::Cauldron && _rewardData.claimedAll && loop)
        loop->ShowNextReward(RewardType::Cauldron);
      break;
    case RewardType::FreeUpgrades:
      // Added as double, so two large counts cannot overflow an int before CheckedInt sees the
      // sum.
      if (save) save->freeUpgrades = CheckedInt(double(save->freeUpgrades) + CheckedInt(_rewardData.amount));
      if (_rewardData.claimedAll && loop) loop->ShowNextReward(RewardType::FreeUpgrades);
      break;
    case RewardType::MaxIdleTime:
      // Hours to seconds: a reward of 1.5 adds 5400.
      if (save) save->idleTimeBonus += float(_rewardData.amount * kSecondsPerHour);
      break;
    case RewardType::Hard:
    case RewardType::Coins2x:
    case RewardType::Damage2x:
      break;  // the multipliers were raised when bought
  }
  // Hidden at once, so a second press during the close animation pays nothing.
  if (engine::GameObject* button = claimButton.get()) button->SetActive(false);
  // Comes after the payout, so the cauldron refreshes from the save as the claim left it.
  if (CauldronController* cauldron = loop ? loop->cauldron.get() : nullptr) cauldron->UpdateData();
  if (_rewardData.welcomeBack) ShowEnjoyingGamePopup();
  Close();
}

void UIPopupReward::Close() {
  // Posted before the base Close, which deactivates this object at once when the popup has no
  // animator.
  SoundManager::Post(&SoundManager::Animation_reward_normal_loop_stop, gameObject());
  UIPopup::Close();
}

}  // namespace game
