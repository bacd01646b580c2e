/*
 * Setup stores the offer, fills the texts and the bar and reopens the claim. Two routes then lead
 * to PayOnce: Claim hands over the plain amount, and OnAdWatched the doubled one, called either by
 * ShowAd right after a gem is spent or by the AD_Watched event. Both routes share _claimed, so the
 * first to arrive pays and a later one merely closes the screen.
 */
#include "screens/welcome_back/ui_popup_welcome_back.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "data/composite_format.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "engine/log.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "ui/popups/gem_or_advertisement.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace game {

namespace {

constexpr float kSecondsPerHour = 3600;

std::string BouncingAmount(double amount) {
  return "<bounce>+" + NumberHelper::ReturnFormattedNumber(amount, 100, true) + "</bounce>";
}

// Shows at most two decimals and drops trailing zeros, so 2 hours reads "2" and not "2.00". A
// failed format yields an empty text.
std::string Hours(float hours) { return CompositeFormat::Format("{0:0.##}", {FormatArg(hours)}).value_or(""); }

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.get()) l->SetText(std::move(text));
}

}  // namespace

void UIPopupWelcomeBack::OnEnabled() {
  listeners_.Listen<&UIPopupWelcomeBack::CheckForAd, AdType>(EventManagerEnum::AD_Loaded, this);
  listeners_.Listen<&UIPopupWelcomeBack::OnAdWatched, AdType>(EventManagerEnum::AD_Watched, this);
  listeners_.Listen<&UIPopupWelcomeBack::UpdateTexts>(EventManagerEnum::LANGUAGE_CHANGED, this);
  SoundManager::Post(&SoundManager::Animation_reward_special, gameObject());
}

void UIPopupWelcomeBack::Setup(double coins, float seconds, bool warp) {
  PopupManager* popups = PopupManager::Instance.get();
  if (popups)
    if (UIPopup* cauldron = popups->cauldronPopup.base()) cauldron->Hide();
  // Leaves before any field changes, so a second call cannot reset _claimed and make an open offer
  // payable again. The cauldron popup has been hidden by then either way.
  if (gameObject().activeSelf()) return;
  reward = coins;
  _claimed = false;
  SetText(textReward, BouncingAmount(reward));
  SetText(textDoubleReward, BouncingAmount(reward + reward));
  _titleKey = warp ? "idle_reward.multiplier_warp_title" : "idle_reward.welcome_back_title";

  const SaveData* save = DataManager::SaveInUse();
  const float bonusSeconds = save ? save->idleTimeBonus : 0.f;
  const float initialHours = InstalledContent::Settings().idleInitialTime;
  const float bonusHours = bonusSeconds / kSecondsPerHour;
  _limitHours = initialHours + bonusHours;
  // With an initial limit of 2 hours and a bonus of 1800 seconds the limit is 2.5 hours, so 10800
  // seconds away count as 2.5 hours and not as 3.
  _countedHours = std::min(seconds / kSecondsPerHour, _limitHours);
  _idleKey = bonusHours > 0 ? "idle_reward.time_offline_bonus" : "idle_reward.time_offline";
  UpdateTexts();
  // The image clamps the fill, also a NaN of a limit of 0.
  if (engine::Image* bar = idleBarImage.get()) bar->SetFillAmount(seconds / (initialHours * kSecondsPerHour + bonusSeconds));

  // Called directly because the AD_Loaded event only tells of later loads; the button has to be
  // right when the screen appears.
  CheckForAd(AdType::Welcomeback);
  Show();
}

void UIPopupWelcomeBack::UpdateTexts() {
  // A change of language can arrive before the first Setup, when there is no key to translate yet.
  if (!_titleKey) return;
  const GameTranslations& translations = InstalledContent::Translations();
  SetText(titleText, translations.t(_titleKey));
  SetText(idleText, translations.t(_idleKey, Hours(_countedHours), Hours(_limitHours)));
}

void UIPopupWelcomeBack::CheckForAd(AdType /*type*/) { ShowGemOrAdvertisementPrice(buttonAdReward, iconAd, iconSkip); }

void UIPopupWelcomeBack::Claim() {
  PayOnce(reward);
  Close();
}

void UIPopupWelcomeBack::ShowAd() {
  // Once paid, a further press would spend a gem or play an advertisement for nothing.
  if (_claimed) return;
  if (!HoldsAGem()) {
    ShowAdvertisement(AdType::Welcomeback);
    return;
  }
  // The gem takes the place of the advertisement, so the handler is called at once instead of
  // waiting for AD_Watched.
  WalletManager::Instance->SpendHard(1);
  OnAdWatched(AdType::Welcomeback);
}

void UIPopupWelcomeBack::OnAdWatched(AdType type) {
  // An advertisement watched for another placement leaves the offer as it is.
  if (type != AdType::Welcomeback) return;
  PayOnce(2 * reward);
  Close();
}

void UIPopupWelcomeBack::PayOnce(double amount) {
  if (_claimed) return;
  // Marked before the reward popup is opened, so a further claim or a late AD_Watched finds the
  // offer used up.
  _claimed = true;
  PopupManager* popups = PopupManager::Instance.get();
  UIPopupReward* rewardPopup = popups ? popups->rewardPopup.get() : nullptr;
  if (!rewardPopup) {
    engine::Debug::LogError("No reward popup to pay the welcome-back coins");
    return;
  }
  RewardData data;
  data.rewardType = RewardType::Soft;
  data.amount = amount;
  data.welcomeBack = true;
  rewardPopup->Setup(data);
}

void UIPopupWelcomeBack::Close() {
  SoundManager::Post(&SoundManager::Animation_reward_special_loop_stop, gameObject());
  UIPopup::Close();
}

}  // namespace game
