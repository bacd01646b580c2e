// Costs that must not grow faster than the work: the headless frame of the full game scene with
// many coins in flight (drawn from the pool as the bursts of fallen enemies draw them, past those
// already flying), and with a save that holds many achievements (every frame the game checks an
// enemy's goals against the save's list, as a kill does, with every goal already held).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/event_broker.hpp"
#include "core/object_pool_manager.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "gameplay/achievements/achievement_reporter.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet/coin_effect.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kGoalsChecked = 5;

// The game scene after its start-up, offline, with a signed-in player's games service.
class GameScene {
 public:
  GameScene() : folder_(fs::temp_directory_path() / ("choptap-bench-growth-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    game::Config::SetBackendUrl("");
    game::EventBroker::ResetForTests();
    engine_.app().SetPersistentDataPath(folder_);
    engine_.resources().SetRoot(CHOPTAP_TEST_ASSETS);
    engine_.random().InitState(1);
    scenes::RegisterAll(engine_);
    runner_.wallClockFollowsFrames = true;
    engine_.LoadScene(scenes::Boot);
    started_ = scenes::RunStartUp(runner_);
  }
  ~GameScene() {
    game::EventBroker::ResetForTests();
    fs::remove_all(folder_);
  }

  bool started() const { return started_; }
  engine::Engine& engine() { return engine_; }
  void Step() { runner_.Step(1); }

 private:
  fs::path folder_;
  platform::CurlHttpClient http_;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot_{http_};
  platform::RecordingGamesService games_;
  platform::ServiceSlot<platform::GamesService>::Scope gamesSlot_{games_};
  engine::Engine engine_;
  engine::HeadlessRunner runner_{engine_, kFrame};
  bool started_ = false;
};

// Starts a coin's flight from the pool; false when the pool has none.
bool LaunchCoin(game::ObjectPoolManager& pool) {
  engine::GameObject* coin = pool.GetPooledObject(game::GameManager::kWorldCoin);
  game::CoinEffect* effect = coin ? coin->GetComponent<game::CoinEffect>() : nullptr;
  if (!effect) return false;
  effect->Setup(0);
  return true;
}

void HeadlessFrameWithCoinsInFlight(benchmark::State& state) {
  GameScene scene;
  game::ObjectPoolManager* pool = game::ObjectPoolManager::Instance.get();
  engine::GameObject* sample = pool ? pool->GetPooledObject(game::GameManager::kWorldCoin) : nullptr;
  const game::CoinEffect* coin = sample ? sample->GetComponent<game::CoinEffect>() : nullptr;
  if (!scene.started() || !coin) {
    state.SkipWithError("the game scene or its coins did not start");
    return;
  }
  // Coins are launched at the rate that keeps the number asked for in flight: a coin flies for
  // a mean of (min + max) / 2 seconds, so more coins in flight means more launches a frame, as
  // when many enemies fall at once.
  const double meanFlightFrames = (coin->minDuration + coin->maxDuration) / 2 / kFrame;
  const double launchesPerFrame = double(state.range(0)) / meanFlightFrames;
  double due = 0;
  auto frame = [&] {
    for (due += launchesPerFrame; due >= 1; due -= 1) LaunchCoin(*pool);
    scene.Step();
  };
  for (int f = 0; f < int(3 * meanFlightFrames); ++f) frame();  // to the steady number
  for (auto _ : state) frame();
  size_t flying = 0;
  for (const auto& copy : pool->pooledObjects()) flying += copy && copy->activeInHierarchy();
  state.counters["in_flight"] = double(flying);
  state.counters["pool"] = double(pool->pooledObjects().size());
}
BENCHMARK(HeadlessFrameWithCoinsInFlight)->Arg(17)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void HeadlessFrameWithHeldAchievements(benchmark::State& state) {
  GameScene scene;
  game::SaveData* save = game::DataManager::SaveInUse();
  if (!scene.started() || !save) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  const auto held = size_t(state.range(0));
  save->achievements.emplace();
  for (size_t i = 0; i < held; ++i) save->achievements->push_back("achievement_" + std::to_string(i));
  // The goals checked are the list's last ids: a search from the front passes every other one.
  game::Achievements entry;
  entry.goals.emplace();
  for (int g = 0; g < kGoalsChecked; ++g) {
    entry.goals->push_back({1, "achievement_" + std::to_string(held - 1 - size_t(g)), ""});
  }
  const auto reached = [](const game::AchievementsGoals&) { return true; };
  for (auto _ : state) {
    game::ReportAchievementGoals(entry, reached);
    scene.Step();
  }
  state.counters["held"] = double(save->achievements->size());
}
BENCHMARK(HeadlessFrameWithHeldAchievements)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
