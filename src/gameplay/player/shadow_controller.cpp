#include "gameplay/player/shadow_controller.hpp"

#include <algorithm>

#include "core/animation_hash.hpp"
#include "gameplay/enemy/enemy_manager.hpp"

namespace game {

void ShadowController::OnCreated() {
  OnMessage("Chop", [this] { Chop(); });
  OnMessage("ChoppingDone", [this] { ChoppingDone(); });
}

void ShadowController::Setup(float normalizedTime) {
  // Activated first: enabling the animator resets it to its default state.
  gameObject().SetActive(true);
  // A looping fast swing can report a time past 1; a one-shot swing started there would never
  // reach its end event and the shadow would stay taken for good, so it starts at the end instead.
  if (animator) animator->Play(AnimationHash::Chop, 0, std::min(normalizedTime, 1.f));
}

void ShadowController::UpdateAxe(const engine::Sprite& sprite) {
  if (axe) axe->sprite = sprite;
}

void ShadowController::Chop() {
  if (EnemyManager* manager = EnemyManager::Instance.get())
    if (EnemyController* enemy = manager->ActiveEnemy()) enemy->MakeDamage(false);
}

void ShadowController::ChoppingDone() { gameObject().SetActive(false); }

}  // namespace game
