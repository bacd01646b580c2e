/*
 * Fills the soft-reset screen at each opening and starts the reset from its button. The permission
 * is asked twice, once to set the button and again at the tap, so the tap does not depend on what
 * the button showed.
 */
#include "screens/soft_reset/ui_popup_soft_reset.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "data/upgrade_helper.hpp"
#include "gameplay/loop/game_manager.hpp"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.get()) l->SetText(std::move(text));
}

std::string Percent(double value) { return NumberHelper::ReturnFormattedNumber(value, 100, true); }

}  // namespace

void UIPopupSoftReset::OnEnabled() {
  _restarted = false;
  const bool allowed = GameManager::CanSoftReset();
  if (engine::Button* button = restartButton.get()) button->interactable = allowed;

  const GameTranslations& translations = InstalledContent::Translations();
  // Widened before the addition, so the largest setting cannot overflow; a setting of 99 names
  // level 100.
  const int64_t neededLevel = int64_t(InstalledContent::Settings().softResetEnabledAfterTradeLevel) + 1;
  SetText(tradingLevelText, translations.t("settings.soft_reset.disabled_button", neededLevel));
  if (engine::Label* line = tradingLevelText.get()) line->gameObject().SetActive(!allowed);

  const SaveData* save = DataManager::SaveInUse();
  // A held bonus of 20 and a trading value of 15 show as 20 now and 35 after the reset; a missing
  // save or record counts as 0.
  const double bonus = save ? save->softResetTradingValue : 0;
  const UpgradeSaveData* trading = save ? UpgradeHelper::GetUpgradeForType(*save, UpgradeType::Trading) : nullptr;
  SetText(softResetCurrentBonusText, translations.t("soft_reset.current_bonus_x", Percent(bonus)));
  SetText(softResetNewBonusText,
          translations.t("soft_reset.new_bonus_x", Percent(bonus + (trading ? trading->value : 0))));
}

void UIPopupSoftReset::OnRestart() {
  if (_restarted || !GameManager::CanSoftReset()) return;
  // Set before the reset starts, so a further tap stops at the check above until the next opening
  // clears it.
  _restarted = true;
  if (engine::Button* button = restartButton.get()) button->interactable = false;
  if (GameManager* loop = GameManager::Instance.get()) loop->DoReset(true);
}

}  // namespace game
