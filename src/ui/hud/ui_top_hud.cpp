/*
 * Draws the two balances of the save in use and animates the coin counter. Text and animation
 * follow separate events: a wallet update, a load or a language change redraws both amounts, while
 * WALLET_UPDATE_SOFT only sets the animator's trigger and leaves the text alone. A press on the
 * bar's shop button goes through the popup registry.
 */
#include "ui/hud/ui_top_hud.hpp"

#include "core/animation_hash.hpp"
#include "data/data_manager.hpp"
#include "data/number_helper.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

// The amount and, after an unclosed size tag, its large-number name (empty below a million).
std::string BalanceText(double amount) {
  const FormattedNumber f = NumberHelper::FormatNumber(amount);
  return f.number + " <size=40>" + f.largeName;
}

}  // namespace

void UITopHud::OnEnabled() {
  listeners_.Listen<&UITopHud::UpdateData>(EventManagerEnum::WALLET_UPDATE, this);
  listeners_.Listen<&UITopHud::UpdateData>(EventManagerEnum::DATA_LOADED, this);
  listeners_.Listen<&UITopHud::SoftAnimation>(EventManagerEnum::WALLET_UPDATE_SOFT, this);
  listeners_.Listen<&UITopHud::UpdateData>(EventManagerEnum::LANGUAGE_CHANGED, this);
}

void UITopHud::UpdateData() {
  const SaveData* save = DataManager::SaveInUse();
  // Without a save in use the labels keep their last text instead of dropping to zero.
  if (!save) return;
  if (engine::Label* soft = textSoft.get()) soft->SetText(BalanceText(save->softAmount));
  if (engine::Label* hard = textHard.get()) hard->SetText(BalanceText(save->hardAmount));
}

void UITopHud::SoftAnimation() {
  if (engine::Animator* animator = animatorSoft.get()) animator->SetTrigger(AnimationHash::Active);
}

void UITopHud::OpenInApps() {
  if (PopupManager* popups = PopupManager::Instance.get()) PopupManager::Show(popups->shopPopup);
}

}  // namespace game
