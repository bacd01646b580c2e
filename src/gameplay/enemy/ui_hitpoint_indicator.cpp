/*
 * Fills, places and activates one damage number; a "Hide" message or a direct call deactivates it,
 * and inactive means free to lend again.
 */
#include "gameplay/enemy/ui_hitpoint_indicator.hpp"

namespace game {

void UIHitpointIndicator::OnCreated() { OnMessage("Hide", [this] { Hide(); }); }

void UIHitpointIndicator::Setup(std::string damage, engine::Vector2 position) {
  if (textHit) textHit->SetText(std::move(damage));
  transform().SetPosition(engine::Vector3(position.x, position.y, 0));
  gameObject().SetActive(true);
}

void UIHitpointIndicator::Hide() { gameObject().SetActive(false); }

}  // namespace game
