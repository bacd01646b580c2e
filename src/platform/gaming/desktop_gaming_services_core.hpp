#pragma once
// The desktop gaming-services core: initialises at once; the completion arrives at the next frame
// on the main thread.
#include "platform/gaming/gaming_services_core.hpp"

namespace platform {

class DesktopGamingServicesCore final : public GamingServicesCore {
 public:
  void InitializeAsync(const Options& options, std::function<void()> completed) override;
  State GetState() const override { return state_; }
  const std::string& environmentName() const { return environmentName_; }

 private:
  State state_ = State::Uninitialized;
  std::string environmentName_;
};

}  // namespace platform
