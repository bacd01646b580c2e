// The start-up from the boot scene to DATA_LOADED with a backend that cannot be reached: the local
// save, the repair, the fallback to the cached content, the cache write and the load of the game
// scene.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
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

// An address on 127.0.0.1 where nothing listens: the request fails at once with a refused connection.
std::string UnreachableBackend() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
}

void StartUpToDataLoaded(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("choptap-bench-startup-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  game::Config::SetBackendUrl(UnreachableBackend());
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
