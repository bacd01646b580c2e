#pragma once
// Running the start-up from the app (and from tests and benchmarks): frames are stepped, with the
// installed HTTP client polled before each, until the start-up has fired DATA_LOADED. A frame loop
// of its own can use a StartupWatch instead and count its frames from the moment it reports done.
#include "core/event_listeners.hpp"
#include "engine/headless.hpp"

namespace scenes {

// Notes the first DATA_LOADED fired while it lives.
class StartupWatch {
 public:
  StartupWatch();
  StartupWatch(const StartupWatch&) = delete;
  StartupWatch& operator=(const StartupWatch&) = delete;

  bool done() const { return done_; }

 private:
  void OnDataLoaded() { done_ = true; }
  bool done_ = false;
  game::EventListeners listeners_;
};

// False when DATA_LOADED has not come after `maxSeconds` of wall time (a backend that never
// answers times out well before).
bool RunStartUp(engine::HeadlessRunner& runner, double maxSeconds = 30);

}  // namespace scenes
