/*
 * Recolours the tab's image on every update; missing content counts as closed.
 */
#include "scenes/tab_highlight.hpp"

namespace scenes {

void TabHighlight::OnUpdate() {
  engine::Image* target = image.get();
  if (!target) return;
  engine::GameObject* shown = content.get();
  target->color = shown && shown->activeSelf() ? open : closed;
}

}  // namespace scenes
