#include "ui/hud/ui_top_hud.hpp"

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/number_helper.hpp"
#include "ui/hud/show_popup.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

// The amount and, after an unclosed size tag, its large-number name (empty below a million).
std::string BalanceText(double amount) {
  const FormattedNumber f = NumberHelper::FormatNumber(amount);
  return f.number + " <size=40>" + f.largeName;
}

using Listener = EventBroker::EventCallback<>;

}  // namespace

void UITopHud::OnEnabled() {
  EventBroker::RegisterEvent(EventManagerEnum::WALLET_UPDATE, Listener::Of<&UITopHud::UpdateData>(this));
  EventBroker::RegisterEvent(EventManagerEnum::DATA_LOADED, Listener::Of<&UITopHud::UpdateData>(this));
  EventBroker::RegisterEvent(EventManagerEnum::WALLET_UPDATE_SOFT, Listener::Of<&UITopHud::SoftAnimation>(this));
  EventBroker::RegisterEvent(EventManagerEnum::LANGUAGE_CHANGED, Listener::Of<&UITopHud::UpdateData>(this));
}

void UITopHud::OnDisabled() {
  EventBroker::UnregisterEvent(EventManagerEnum::WALLET_UPDATE, Listener::Of<&UITopHud::UpdateData>(this));
  EventBroker::UnregisterEvent(EventManagerEnum::DATA_LOADED, Listener::Of<&UITopHud::UpdateData>(this));
  EventBroker::UnregisterEvent(EventManagerEnum::WALLET_UPDATE_SOFT, Listener::Of<&UITopHud::SoftAnimation>(this));
  EventBroker::UnregisterEvent(EventManagerEnum::LANGUAGE_CHANGED, Listener::Of<&UITopHud::UpdateData>(this));
}

void UITopHud::UpdateData() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  if (engine::Label* soft = textSoft.get()) soft->SetText(BalanceText(save->softAmount));
  if (engine::Label* hard = textHard.get()) hard->SetText(BalanceText(save->hardAmount));
}

void UITopHud::SoftAnimation() {
  if (engine::Animator* animator = animatorSoft.get()) animator->SetTrigger(AnimationHash::Active);
}

void UITopHud::OpenInApps() {
  if (PopupManager* popups = PopupManager::Instance.get()) ShowPopup(popups->shopPopup);
}

}  // namespace game
