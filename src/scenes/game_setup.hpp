#pragma once
// Running the start-up from the app (and from tests and benchmarks): frames are stepped, with the
// installed HTTP client polled before each, until the start-up has fired DATA_LOADED.
#include "engine/headless.hpp"

namespace scenes {

// False when DATA_LOADED has not come after `maxSeconds` of wall time (a backend that never
// answers times out well before).
bool RunStartUp(engine::HeadlessRunner& runner, double maxSeconds = 30);

}  // namespace scenes
