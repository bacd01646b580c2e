/*
 * Hands the environment and the success callback to the gaming-services core when the component is
 * created; where the service slot holds no core, neither callback runs.
 */
#include "services/initialize_gaming_services.hpp"

#include <exception>
#include <utility>

#include "platform/gaming/gaming_services_core.hpp"
#include "platform/service_slot.hpp"

namespace game {

void InitializeGamingServices::Initialize(std::function<void()> onSuccess,
                                          std::function<void(const std::string&)> onError) {
  platform::GamingServicesCore* core = platform::ServiceSlot<platform::GamingServicesCore>::get();
  if (!core) return;
  try {
    core->InitializeAsync({k_Environment}, std::move(onSuccess));
  } catch (const std::exception& failure) {
    // Covers only an exception thrown by the start call itself, and an empty handler is skipped.
    if (onError) onError(failure.what());
  }
}

void InitializeGamingServices::OnCreated() { Initialize(&OnSuccess, &OnError); }

void InitializeGamingServices::OnStarted() {
  if (platform::GamingServicesCore* core = platform::ServiceSlot<platform::GamingServicesCore>::get()) (void)core->GetState();
}

}  // namespace game
