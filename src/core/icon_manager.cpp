/*
 * Finds an icon by scanning the list linearly for its name.
 */
#include "core/icon_manager.hpp"

#include "core/setup_singleton.hpp"

void IconManager::OnCreated() { SetupSingleton(this, Instance, false); }

engine::Sprite IconManager::GetIcon(std::string_view id) const {
  for (const auto& icon : icons)
    if (icon.name == id) return icon.sprite;
  // An empty list also ends here.
  return nullptr;
}
