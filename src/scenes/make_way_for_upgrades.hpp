#pragma once
// Tucks an interface widget away while the upgrade screen is open. The view then glides down to
// show the hero above the upgrade sheet, and a widget fixed on the interface, like the enemy panel,
// the unlock counter or the multiplier bars, would cover him. It shrinks to nothing rather than
// going inactive, and it listens from its creation on, active or not: a widget that shows up while
// the screen is open (a kill brings the unlock counter back) stays tucked. Widgets that hide
// themselves sit in a holder that carries this.
#include "core/event_listeners.hpp"
#include "engine/object.hpp"

namespace scenes {

class MakeWayForUpgrades : public engine::Component {
 protected:
  // Once, the first time the object is active (at scene load): listens for the upgrade screen's
  // opening and closing until the object is destroyed.
  void OnCreated() override;

 private:
  void Tuck();
  void Restore();

  game::EventListeners listeners_;
};

}  // namespace scenes
