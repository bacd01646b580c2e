/*
 * Draws the cauldron's fill from the save and opens its rewards screen on a click. A reset or a
 * language change redraws it through the listeners; any other change of the fill needs a call to
 * UpdateData. Both methods judge fullness by the same test and do nothing without a save.
 */
#include "ui/hud/cauldron_controller.hpp"

#include <string>

#include "data/composite_format.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "ui/popups/popup_manager.hpp"

namespace game {

namespace {

bool Full(const SaveData& save) { return save.cauldron >= CauldronController::kFull; }

}  // namespace

void CauldronController::OnEnabled() {
  listeners_.Listen<&CauldronController::UpdateData>(EventManagerEnum::RESET, this);
  listeners_.Listen<&CauldronController::UpdateData>(EventManagerEnum::LANGUAGE_CHANGED, this);
}

void CauldronController::UpdateData() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  const bool full = Full(*save);
  if (engine::Label* label = textProgress.get()) {
    // A fill of 45 reads "45%"; from 100 on the translated word replaces the number.
    label->SetText(full ? "<bounce>" + InstalledContent::Translations().t("ready") + "</bounce>"
                        : CompositeFormat::Format("<bounce>{0}%</bounce>", {FormatArg(save->cauldron)}).value_or(""));
  }
  if (engine::GameObject* indicator = fullIndicator.get()) indicator->SetActive(full);
  if (engine::GameObject* opener = button.get()) opener->SetActive(full);
}

void CauldronController::OnClick() {
  const SaveData* save = DataManager::SaveInUse();
  PopupManager* popups = PopupManager::Instance.get();
  // Fullness is read again from the save, since the button may still show an earlier state.
  if (save && popups && Full(*save)) PopupManager::Show(popups->cauldronPopup);
}

}  // namespace game
