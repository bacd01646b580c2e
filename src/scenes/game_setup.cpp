#include "scenes/game_setup.hpp"

#include <chrono>
#include <thread>

#include "core/event_broker.hpp"
#include "platform/http/http_client.hpp"
#include "platform/service_slot.hpp"

namespace scenes {
namespace {

bool dataLoadedSeen = false;
void OnDataLoaded() { dataLoadedSeen = true; }

}  // namespace

bool RunStartUp(engine::HeadlessRunner& runner, double maxSeconds) {
  const auto listener = EventBroker::EventCallback<>::Of<&OnDataLoaded>();
  dataLoadedSeen = false;
  EventBroker::RegisterEvent(EventManagerEnum::DATA_LOADED, listener);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (!dataLoadedSeen && std::chrono::steady_clock::now() < giveUp) {
    platform::HttpClient* http = platform::ServiceSlot<platform::HttpClient>::get();
    if (http) http->Poll();
    runner.Step();
    // Waiting for the backend: no need to spin the processor.
    if (!dataLoadedSeen && http && http->pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EventBroker::UnregisterEvent(EventManagerEnum::DATA_LOADED, listener);
  return dataLoadedSeen;
}

}  // namespace scenes
