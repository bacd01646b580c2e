/*
 * Runs the stored removals when the owner is disabled or the set destroyed.
 */
#include "core/event_listeners.hpp"

#include <utility>

namespace game {

EventListeners::EventListeners(engine::Component& owner) {
  owner.WhenDisabled([this] { RemoveAll(); });
}

EventListeners::~EventListeners() { RemoveAll(); }

void EventListeners::RemoveAll() {
  // Emptied before the loop, so a second call removes nothing.
  for (auto& remove : std::exchange(removals_, {})) remove();
}

}  // namespace game
