// The start-up from the boot scene to DATA_LOADED with a backend that cannot be reached: the local
// save, the repair, the fallback to the cached content, the cache write and the load of the game
// scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"

namespace {

namespace fs = std::filesystem;

// The discard port on this machine: nothing listens there, so the request fails at once.
constexpr const char* kUnreachableBackend = "http://127.0.0.1:9/";

void StartUpToDataLoaded(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("choptap-bench-startup-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  game::Config::SetBackendUrl(kUnreachableBackend);
  platform::CurlHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot(http);
  for (auto _ : state) {
    EventBroker::ResetForTests();
    engine::Engine engine;
    engine.app().SetPersistentDataPath(folder);
    engine.resources().SetRoot(CHOPTAP_TEST_ASSETS);
    scenes::RegisterAll(engine);
    engine::HeadlessRunner runner(engine);
    engine.LoadScene(scenes::Boot);
    if (!scenes::RunStartUp(runner)) state.SkipWithError("the start-up did not reach DATA_LOADED");
  }
  game::Config::SetBackendUrl("");
  fs::remove_all(folder);
}
BENCHMARK(StartUpToDataLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
