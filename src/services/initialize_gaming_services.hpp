#pragma once
// Starts the gaming-services core once per creation of its object, for the production
// environment. Nothing waits for the result and a failure changes nothing in the game.
#include <functional>
#include <string>

#include "engine/engine.hpp"

namespace game {

class InitializeGamingServices : public engine::Component {
 public:
  static constexpr const char* k_Environment = "production";

  // Starts the initialisation: `onSuccess` runs when it ends, whatever its outcome (possibly on a
  // worker thread, so it must not touch game state); `onError` gets the message of a failed start.
  static void Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onError);

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  static void OnSuccess() {}
  static void OnError(const std::string&) {}
};

}  // namespace game
