#pragma once
// The gaming-services core: one asynchronous initialisation with an environment name, and a state
// query. The completion may come on a worker thread: it must not touch game state.
#include <functional>
#include <string>

namespace platform {

class GamingServicesCore {
 public:
  enum class State { Uninitialized, Initializing, Initialized };
  struct Options {
    std::string environmentName;
  };

  virtual ~GamingServicesCore() = default;

  // Starts the initialisation; `completed` runs once it ends, whatever its outcome. May throw
  // when the initialisation cannot start.
  virtual void InitializeAsync(const Options& options, std::function<void()> completed) = 0;
  virtual State GetState() const = 0;
};

}  // namespace platform
