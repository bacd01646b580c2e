/*
 * Picks the x each frame from whether the partner is active.
 */
#include "scenes/centre_when_alone.hpp"

namespace scenes {

void CentreWhenAlone::OnUpdate() {
  const engine::GameObject* other = partner.get();
  // A missing partner counts as hidden.
  const float x = other && other->activeSelf() ? besideX : aloneX;
  engine::Transform& t = transform();
  if (t.anchoredPosition().x != x) t.SetAnchoredPosition({x, t.anchoredPosition().y});
}

}  // namespace scenes
