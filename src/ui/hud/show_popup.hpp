#pragma once
// Opens a popup of the registry through its reference. Popups that later work builds are only
// declared in the registry until then, so their references are necessarily empty: for such a type
// this does nothing, and once the registry includes the popup's class the call opens it.
#include "engine/ref.hpp"

namespace game {

template <class Popup>
void ShowPopup(const engine::Ref<Popup>& popup) {
  if constexpr (requires { sizeof(Popup); }) {
    if (Popup* p = popup.get()) p->Show();
  }
}

}  // namespace game
