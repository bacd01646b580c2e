/*
 * Sets up the shared registry instance and answers whether the pointer is over the interface and
 * whether the current touches count as a single press.
 */
#include "ui/popups/popup_manager.hpp"

#include <algorithm>

#include "core/setup_singleton.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

void PopupManager::OnCreated() { SetupSingleton(this, Instance, false); }

// The canvas is looked for among the parents too, so a hit on an element nested deep inside one
// counts.
bool PopupManager::IsPointerOverUIObject() const {
  const auto hits = engine::Engine::current().eventSystem().RaycastAll(engine::Input::mousePosition());
  // The hit test also reports world colliders; only interface elements count here.
  return std::any_of(hits.begin(), hits.end(),
                     [](const engine::GameObject* o) { return o->GetComponentInParent<engine::Canvas>() != nullptr; });
}

bool PopupManager::CheckTouches() const {
  if (!engine::Input::touchSupported()) return true;
  // No finger down fails just as two fingers do.
  return engine::Input::touchCount() == 1;
}

}  // namespace game
