// One minute of game time of the full game scene, headless, at 60 frames a second: the automatic
// swing of a fresh save runs and the player taps over the enemy every 100 ms, so enemies fall,
// coins fly and hit-point numbers float all the time. Reported in frames per second of wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kFramesBetweenTaps = 6;  // 100 ms

void GameSceneMinute(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("choptap-bench-scene-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  game::Config::SetBackendUrl("");  // offline: the built-in content
  platform::CurlHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot(http);
  game::EventBroker::ResetForTests();
  engine::Engine engine;
  engine.app().SetPersistentDataPath(folder);
  engine.resources().SetRoot(CHOPTAP_TEST_ASSETS);
  engine.random().InitState(1);
  scenes::RegisterAll(engine);
  engine::HeadlessRunner runner(engine, kFrame);
  runner.wallClockFollowsFrames = true;
  engine.LoadScene(scenes::Boot);
  if (!scenes::RunStartUp(runner)) {
    state.SkipWithError("the start-up did not reach DATA_LOADED");
    return;
  }

  int64_t frames = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFramesPerMinute; f += kFramesBetweenTaps) {
      game::EnemyManager* enemies = game::EnemyManager::Instance.get();
      game::EnemyController* enemy = enemies ? enemies->ActiveEnemy() : nullptr;
      // Between two enemies the tap lands where the last one stood.
      runner.Tap(enemy ? engine.WorldToScreen(enemy->transform().position()) : engine.screenSize * 0.5f);
      runner.Step(kFramesBetweenTaps);
    }
    frames += kFramesPerMinute;
  }
  state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  const game::SaveData* save = game::DataManager::SaveInUse();
  state.counters["level"] = double(save ? save->level : -1);
  game::EventBroker::ResetForTests();
  fs::remove_all(folder);
}
BENCHMARK(GameSceneMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
