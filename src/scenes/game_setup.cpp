/*
 * Blocks its caller in a loop of polling, stepping and brief sleeps, which ends on the watch's
 * flag or a steady-clock deadline.
 */
#include "scenes/game_setup.hpp"

#include <chrono>
#include <thread>

#include "platform/http/http_client.hpp"
#include "platform/service_slot.hpp"

namespace scenes {

StartupWatch::StartupWatch() {
  listeners_.Listen<&StartupWatch::OnDataLoaded>(game::EventManagerEnum::DATA_LOADED, this);
}

bool RunStartUp(engine::HeadlessRunner& runner, double maxSeconds) {
  const StartupWatch watch;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (!watch.done() && std::chrono::steady_clock::now() < giveUp) {
    platform::HttpClient* http = platform::ServiceSlot<platform::HttpClient>::get();
    if (http) http->Poll();
    runner.Step();
    // Waiting for the backend: no need to spin the processor.
    if (!watch.done() && http && http->pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // The flag decides, not the clock: data loaded by a last step that overran the deadline still
  // counts as success.
  return watch.done();
}

}  // namespace scenes
