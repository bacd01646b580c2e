/*
 * Turns the upgrade screen's open and close events into changes of the object's scale.
 */
#include "scenes/make_way_for_upgrades.hpp"

#include "core/event_manager_enum.hpp"

namespace scenes {

void MakeWayForUpgrades::OnCreated() {
  listeners_.Listen<&MakeWayForUpgrades::Tuck>(game::EventManagerEnum::UPGRADE_OPEN, this);
  listeners_.Listen<&MakeWayForUpgrades::Restore>(game::EventManagerEnum::UPGRADE_CLOSE, this);
}

void MakeWayForUpgrades::Tuck() { transform().SetLocalScale({0, 0, 1}); }

// Nothing remembers the earlier scale, so an object carrying this must rest at 1.
void MakeWayForUpgrades::Restore() { transform().SetLocalScale({1, 1, 1}); }

}  // namespace scenes
