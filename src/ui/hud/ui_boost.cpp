/*
 * Opens a boost panel and answers what factor it currently gives. Setup stores the drawn option
 * and its kind, then opens the panel for the option's time; Modifier reads them back for as long
 * as the panel is active.
 */
#include "ui/hud/ui_boost.hpp"

#include <string>

#include "data/composite_format.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

double UIBoost::Modifier(game::RewardType kind) {
  PopupManager* popups = PopupManager::Instance.get();
  const UIBoost* boost = popups ? popups->uiBoost.get() : nullptr;
  // A factor of 1 leaves the caller's product unchanged, so callers need no check for a missing or
  // different boost.
  if (!boost || !boost->IsActive() || boost->RewardType() != kind) return 1;
  return double(boost->MultiplierData().modifier);
}

void UIBoost::Setup(game::RewardType rewardType, const std::optional<game::MultiplierData>& multiplierData) {
  if (!multiplierData) return;
  _multiplierData = *multiplierData;
  _rewardType = rewardType;
  if (engine::GameObject* o = stateDamage.get()) o->SetActive(rewardType == game::RewardType::Damage2x);
  if (engine::GameObject* o = stateIncome.get()) o->SetActive(rewardType == game::RewardType::Coins2x);
  // A modifier of 2 reads "x2". Both labels get it, since only the matching state object is
  // active.
  const std::string factor = CompositeFormat::Format("x{0}", {_multiplierData.modifier}).value_or("");
  if (engine::Label* l = textDamage.get()) l->SetText(factor);
  if (engine::Label* l = textIncome.get()) l->SetText(factor);
  Open(_multiplierData.time);
  SoundManager::Post(&SoundManager::Ad_appear, gameObject());
}

}  // namespace game
