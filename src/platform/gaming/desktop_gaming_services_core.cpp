/*
 * Reaches Initialized within the call, without passing through Initializing. The completion is
 * posted when an engine exists; otherwise it runs before InitializeAsync returns, so callers must
 * allow for both.
 */
#include "platform/gaming/desktop_gaming_services_core.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace platform {

void DesktopGamingServicesCore::InitializeAsync(const Options& options, std::function<void()> completed) {
  environmentName_ = options.environmentName;
  state_ = State::Initialized;
  engine::Debug::Log("Gaming services initialised for the environment " + environmentName_);
  if (!completed) return;
  if (engine::Engine::exists()) engine::Engine::current().Post(std::move(completed));
  else completed();
}

}  // namespace platform
