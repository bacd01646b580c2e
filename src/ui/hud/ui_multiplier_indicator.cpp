#include "ui/hud/ui_multiplier_indicator.hpp"

#include "data/data_manager.hpp"

namespace game {

void UIMultiplierIndicator::OnEnabled() {
  UpdateData();
  listeners_.Listen<&UIMultiplierIndicator::UpdateData>(EventManagerEnum::MULTIPLIER_COUNTDOWN, this);
}

void UIMultiplierIndicator::UpdateData() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  const int32_t left = save->*countdown_;
  const int32_t full = save->*fullLength_;
  // Older saves have no full length: a running countdown then shows full, none empty, as the
  // clamped quotient would.
  const float share = full != 0 ? float(left) / float(full) : (left > 0 ? 1.f : 0.f);
  if (engine::Image* bar = progress.get()) bar->SetFillAmount(share);
  if (left <= 0) StartRoutine(DelayHide());
}

engine::Routine UIMultiplierIndicator::DelayHide() {
  auto wait = engine::NextFrame();
  co_await wait;
  Hide();
}

}  // namespace game
