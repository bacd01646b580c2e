#pragma once
// Moves the outside services on once a frame: the HTTP client finishes its requests here, on the
// main thread. Lives on the persistent boot object, before the managers that wait for requests.
#include "data/startup_services.hpp"
#include "engine/object.hpp"
#include "platform/service_slot.hpp"

namespace scenes {

class ServicePump final : public engine::Component {
 protected:
  void OnUpdate() override {
    game::StartupServices* services = platform::ServiceSlot<game::StartupServices>::get();
    if (services && services->http) services->http->Poll();
  }
};

}  // namespace scenes
