#include "ui/hud/ui_teaser_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/animation_hash.hpp"
#include "core/checked_int.hpp"
#include "core/event_broker.hpp"
#include "engine/time.hpp"
#include "gameplay/sound/sound_manager.hpp"

namespace game {

void UITeaserPanel::OnEnabled() {
  listeners_.Listen<&UITeaserPanel::CloseNoSound>(EventManagerEnum::RESET, this);
}

void UITeaserPanel::Open(float time) {
  gameObject().SetActive(true);
  _timer = _time = time > 0 ? time : 0.f;
  StopRoutine(countdown_);  // a second Setup while open restarts the count rather than doubling it
  countdown_ = StartRoutine(Countdown());
  UpdateTimer();
}

engine::Routine UITeaserPanel::Countdown() {
  while (_timer >= 0) {  // false for NaN too
    auto frame = engine::NextFrame();
    co_await frame;
    // Real time: a slowed or sped-up game leaves the offer its full length.
    _timer -= float(engine::Time::unscaledDeltaTime());
    UpdateTimer();
  }
  Close();
}

void UITeaserPanel::UpdateTimer() {
  // nearbyint rounds halves to the even neighbour; the integer keeps -0.3 from reading "-0".
  if (engine::Label* text = timerText.get()) text->SetText(std::to_string(CheckedInt(std::nearbyint(_timer))));
  const float share = _time > 0 ? _timer / _time : 0.f;
  if (engine::Image* fill = timerFill.get()) fill->SetFillAmount(std::isnan(share) ? 0.f : std::clamp(share, 0.f, 1.f));
}

void UITeaserPanel::Close() {
  SoundManager::Post(&SoundManager::Ad_disappear, gameObject());
  CloseNoSound();
}

void UITeaserPanel::CloseNoSound() {
  EventBroker::ExecuteEvent(EventManagerEnum::AD_TEASER_CLOSE);
  if (engine::Animator* a = animator.get()) a->SetTrigger(AnimationHash::Close);
}

engine::Routine UITeaserPanel::CloseDirectly() {
  EventBroker::ExecuteEvent(EventManagerEnum::AD_TEASER_CLOSE);
  auto frame = engine::NextFrame();
  co_await frame;
  Hide();
}

}  // namespace game
