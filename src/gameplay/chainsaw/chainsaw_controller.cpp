#include "gameplay/chainsaw/chainsaw_controller.hpp"

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/installed_content.hpp"

namespace game {

void ChainsawController::OnCreated() { OnMessage("Hide", [this] { Hide(); }); }

void ChainsawController::Show() {
  // A showing over one that has not closed yet (a chainsaw run shorter than the pickup's time)
  // starts afresh: going inactive ends the old close timer and restarts the animation.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  gameObject().SetActive(true);
  if (objectChainsaw) objectChainsaw->SetActive(true);
  if (objectCollected) objectCollected->SetActive(false);
  _activated = false;
  StartRoutine(CloseAfterItsTime());
}

engine::Routine ChainsawController::CloseAfterItsTime() {
  auto wait = engine::WaitForSeconds(InstalledContent::Settings().chainsawDisappearTimer);
  co_await wait;
  Close();
}

void ChainsawController::Close() {
  if (animator) animator->SetTrigger(AnimationHash::Close);
}

void ChainsawController::Activate() {
  if (_activated) return;
  _activated = true;
  if (objectChainsaw) objectChainsaw->SetActive(false);
  if (objectCollected) objectCollected->SetActive(true);
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_ACTIVATED);
}

void ChainsawController::Hide() {
  if (!_activated) EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_CLOSED);
  gameObject().SetActive(false);
}

}  // namespace game
