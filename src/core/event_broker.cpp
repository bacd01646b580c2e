#include "core/event_broker.hpp"

EventBroker::Registry& EventBroker::registry() {
  // Created on first use, so no other static's initialisation order matters.
  static Registry r;
  return r;
}

size_t EventBroker::ListenerCount(EventManagerEnum eventName) {
  size_t n = 0;
  for (const auto& [key, list] : registry())
    if (key.id == eventName) n += list->size();
  return n;
}

void EventBroker::ResetForTests() {
  auto& r = registry();
  for (auto& [key, list] : r) list->Kill();  // a fire under way calls none of them any more
  r.clear();
}
