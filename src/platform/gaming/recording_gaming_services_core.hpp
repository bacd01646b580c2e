#pragma once
// A test double for the gaming-services core: records the environment names it was started
// with, keeps the completions for the test to run, and throws at start when told to.
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/gaming/gaming_services_core.hpp"

namespace platform {

class RecordingGamingServicesCore final : public GamingServicesCore {
 public:
  std::optional<std::string> throwAtStart;  // the message of the exception thrown
  std::vector<std::string> environments;
  std::vector<std::function<void()>> completions;
  mutable int stateQueries = 0;

  void InitializeAsync(const Options& options, std::function<void()> completed) override {
    if (throwAtStart) throw std::runtime_error(*throwAtStart);
    environments.push_back(options.environmentName);
    completions.push_back(std::move(completed));
  }
  State GetState() const override {
    ++stateQueries;
    return environments.empty() ? State::Uninitialized : State::Initialized;
  }
};

}  // namespace platform
