#pragma once
// The wiring of one run's outside services and the start-up: the app builds a GameServices from its
// settings before it loads the boot scene and keeps it for the whole run.
#include <memory>
#include <string>

#include "data/startup_services.hpp"
#include "engine/headless.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/service_slot.hpp"

namespace scenes {

struct GameSettings {
  std::string backendUrl;  // empty: no backend, every backend request fails at once
};

class GameServices {
 public:
  explicit GameServices(const GameSettings& settings);
  // Gives the last fire-and-forget requests (the quit statistics) a short while to leave.
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  game::StartupServices& startup() { return startup_; }

 private:
  platform::CurlHttpClient http_;
  game::StartupServices startup_;
  platform::ServiceSlot<game::StartupServices>::Scope slot_{startup_};
};

// Steps frames until the start-up has fired DATA_LOADED; false when it has not after `maxSeconds`
// of wall time (a backend that never answers still times out well before).
bool RunStartUp(engine::HeadlessRunner& runner, double maxSeconds = 30);

}  // namespace scenes
