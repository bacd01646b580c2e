#pragma once
// The outside services the start-up and the saves reach: the backend's HTTP client, the install
// referrer, the games service with its cloud slots, and the notification permission. The app fills
// one of these from the platform's services and installs it through
// platform::ServiceSlot<StartupServices>; tests fill it with doubles. A member left empty is a
// service that is not available: its request fails at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/config.hpp"
#include "platform/http/http_client.hpp"

namespace game {

// The answer of a games-service saved-game operation; `name` is the status's name, for the log.
struct SavedGameStatus {
  bool success = false;
  std::string name;
};

struct StartupServices {
  platform::HttpClient* http = nullptr;
  // The content request's time-out in seconds.
  double contentTimeoutSeconds = Config::content_timeout_seconds;

  // Asks for the install referrer; the answer (success flag, referrer text) may come on any thread.
  std::function<void(std::function<void(bool, std::string)>)> queryInstallReferrer;
  // Activates the games service and signs the player in; answers on the main thread.
  std::function<void(std::function<void(bool)>)> signIn;
  // Opens a cloud slot by name (the service resolves conflicts by the longest play time), reads its
  // bytes, and commits new bytes with an empty metadata update. All answer on the main thread.
  std::function<void(const std::string&, std::function<void(SavedGameStatus)>)> openSavedGame;
  std::function<void(const std::string&, std::function<void(SavedGameStatus, std::vector<uint8_t>)>)> readSavedGame;
  std::function<void(const std::string&, std::vector<uint8_t>, std::function<void(SavedGameStatus)>)> commitSavedGame;
  // Starts the notification-permission request; the result tells whether it is still pending.
  std::function<std::function<bool()>()> requestNotificationPermission;
};

}  // namespace game
