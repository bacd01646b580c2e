#include "ui/popups/ui_popup.hpp"

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "engine/application.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

namespace {
void RestorePlayerFrameRate() {
  if (DataManager* manager = DataManager::Instance.get()) manager->SetFrameRate();
}
}  // namespace

void UIPopup::OnCreated() {
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  OnMessage("Shown", [this] { Shown(); });
}

void UIPopup::Show() {
  _open = true;
  _closeTaken = false;
  // Shown again while its close animation plays: back to open, or the end of that animation would
  // hide the popup just asked for (and an unclaimed reward with it).
  if (gameObject().activeSelf()) ReturnToOpen();
  TakeTaps(true);
  gameObject().SetActive(true);
  engine::Application::SetTargetFrameRate(kAnimatingFrameRate);
  PlayOpenSound();
}

void UIPopup::ReturnToOpen() {
  engine::Animator* animator = _animator.get();
  if (!animator) return;
  const bool closing = animator->IsTriggerSet(AnimationHash::Close) ||
                       animator->GetCurrentAnimatorStateInfo(0).IsName(kClosingState);
  if (!closing) return;
  animator->ResetTrigger(AnimationHash::Close);
  animator->Play(kOpenState);
}

void UIPopup::Shown() { RestorePlayerFrameRate(); }

void UIPopup::Hide() {
  _open = false;
  _closeTaken = false;
  if (_triggerCloseEvent) EventBroker::ExecuteEvent(EventManagerEnum::POPUP_CLOSE);
  TakeTaps(true);
  gameObject().SetActive(false);
  RestorePlayerFrameRate();
}

bool UIPopup::TakeClose() {
  if (_closeTaken) return false;
  _closeTaken = true;
  return true;
}

void UIPopup::Close() {
  // A popup without an animator has no close animation to wait for; it would stay open for good.
  if (engine::Animator* animator = _animator.get()) {
    animator->SetTrigger(AnimationHash::Close);
    TakeTaps(false);
  } else {
    Hide();
    return;
  }
  engine::Application::SetTargetFrameRate(kAnimatingFrameRate);
}

void UIPopup::TakeTaps(bool takes) {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) {
    if (takes) return;
    group = gameObject().AddComponent<engine::CanvasGroup>();
  }
  group->interactable = takes;
}

void UIAnimationHelper::OnCreated() { OnMessage("Hide", [this] { Hide(); }); }

void UIAnimationHelper::Hide() {
  if (UIPopup* p = popup.get()) p->Hide();
}

}  // namespace game
