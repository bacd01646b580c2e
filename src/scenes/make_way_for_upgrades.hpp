#pragma once
// Tucks an interface widget away while the upgrade screen is open. The view then glides down to
// show the hero above the upgrade sheet, and a widget fixed on the interface, like the enemy panel,
// would cover him. It shrinks to nothing rather than going inactive, so it keeps hearing its events.
#include "core/event_listeners.hpp"
#include "engine/object.hpp"

namespace scenes {

class MakeWayForUpgrades : public engine::Component {
 protected:
  // When enabled: listens for the upgrade screen's opening and closing.
  void OnEnabled() override;

 private:
  void Tuck();
  void Restore();

  game::EventListeners listeners_{*this};
};

}  // namespace scenes
