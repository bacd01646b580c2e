// The windowed game on the software renderer, as under Xvfb (run under xvfb-run with
// SDL_RENDER_DRIVER=software; without a display it draws off-screen at the window's size):
// - the floor any frame pays: SDL clearing the window, copying one opaque and one see-through
//   picture the size of the window, and presenting;
// - one frame of the main screen while the player chops, and of the upgrade and forge screens
//   open over it, on a played save (a new player's tutorial is played through first, untimed):
//   the game's step, the drawing and the present, in CPU time and as a share of the 16.7 ms a
//   frame has at 60 frames a second;
// - the windowed start-up, offline: from nothing to the first frame of the game scene on the
//   screen, with the sound device and the pictures loading as the game does it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/script.hpp"
#include "engine/sdl/frame_renderer.hpp"
#include "engine/sdl/sound_player.hpp"
#include "engine/sdl/window.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"

namespace {

namespace fs = std::filesystem;
using engine::sdl::FrameRenderer;
using engine::sdl::TextureCache;
using engine::sdl::Window;

constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kFramesBetweenTaps = 6;  // 100 ms

std::unique_ptr<Window> OpenTarget() {
  std::string error;
  if (const char* display = std::getenv("DISPLAY"); display && *display)
    if (auto w = Window::Open("choptap bench", error)) return w;
  return Window::Offscreen(Window::kStartWidth, Window::kStartHeight, error);
}

// A new player's tutorial: chopping until its coins are there, three levels of each damage bound,
// the first forge, the farewell; then a few more kills.
std::string TutorialScript() {
  std::string s = "wait 2\n";
  for (int i = 0; i < 240; ++i) s += "tap 540 800\nwait 0.2\n";
  s += "wait 3\nclick UpgradeButton\nwait 1.5\n";
  for (int i = 0; i < 3; ++i) s += "click BuyUpgradeButton\nwait 0.7\n";
  s += "wait 0.6\nclick Tab_MaxDamage\nwait 1\n";
  for (int i = 0; i < 3; ++i) s += "click BuyUpgradeButton\nwait 0.7\n";
  s += "wait 2.5\nclick ForgeButton\nwait 1.5\nclick ForgePopupButton\nwait 4\nclick SuccessOk\nwait 8.5\n";
  for (int i = 0; i < 24; ++i) s += "tap 730 820\nwait 0.2\n";
  return s + "wait 0.5\n";
}

// The game offline with its built-in content, in a data folder of its own.
class OfflineGame {
 public:
  OfflineGame() : folder_(fs::temp_directory_path() / ("choptap-bench-window-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    game::Config::SetBackendUrl("");
    game::EventBroker::ResetForTests();
    engine.app().SetPersistentDataPath(folder_);
    engine.resources().SetRoot(CHOPTAP_TEST_ASSETS);
    engine.random().InitState(1);
    scenes::RegisterAll(engine);
  }
  ~OfflineGame() {
    game::EventBroker::ResetForTests();
    fs::remove_all(folder_);
  }
  OfflineGame(const OfflineGame&) = delete;
  OfflineGame& operator=(const OfflineGame&) = delete;

  // Taps the enemy (or where it stood) every 100 ms, as a chopping player does.
  void Play(engine::HeadlessRunner& runner, int frame) {
    if (frame % kFramesBetweenTaps != 0) return;
    game::EnemyManager* enemies = game::EnemyManager::Instance.get();
    game::EnemyController* enemy = enemies ? enemies->ActiveEnemy() : nullptr;
    runner.Tap(enemy ? engine.WorldToScreen(enemy->transform().position()) : engine.screenSize * 0.5f);
  }

  platform::CurlHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot{http};
  engine::Engine engine;

 private:
  fs::path folder_;
};

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void ReportCpu(benchmark::State& state, double cpuBefore) {
  const double cpuMs = (CpuMs() - cpuBefore) / double(state.iterations());
  state.counters["cpu_ms"] = cpuMs;
  state.counters["budget_%"] = 100 * cpuMs / kBudgetMs;
}

// A picture the size of the output with every pixel at `alpha`.
SDL_Texture* WindowPicture(SDL_Renderer* renderer, int width, int height, Uint8 alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) row[x] = Uint32(alpha) << 24 | Uint32(x & 0xff) << 16 | Uint32(y & 0xff) << 8 | 0x60;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return t;
}

void BM_WindowFloor(benchmark::State& state) {
  auto target = OpenTarget();
  if (!target) {
    state.SkipWithError("no renderer");
    return;
  }
  SDL_Renderer* renderer = target->renderer();
  SDL_RenderSetLogicalSize(renderer, 0, 0);  // output pixels, as the game's frame draws
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_Texture* opaque = WindowPicture(renderer, width, height, 255);
  SDL_Texture* seeThrough = WindowPicture(renderer, width, height, 160);
  if (!opaque || !seeThrough) {
    state.SkipWithError("no pictures");
    return;
  }
  const double cpuBefore = CpuMs();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 28, 33, 46, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, opaque, nullptr, nullptr);
    SDL_RenderCopy(renderer, seeThrough, nullptr, nullptr);
    target->Present();
  }
  ReportCpu(state, cpuBefore);
  state.SetLabel(target->offscreen() ? "off-screen" : "window");
  SDL_DestroyTexture(opaque);
  SDL_DestroyTexture(seeThrough);
}
BENCHMARK(BM_WindowFloor)->Unit(benchmark::kMillisecond)->Iterations(600);

// `open` names the button that opens the screen measured (empty: the main screen).
void WindowedFrame(benchmark::State& state, const char* open) {
  OfflineGame game;
  engine::HeadlessRunner runner(game.engine, kFrame);
  runner.wallClockFollowsFrames = true;
  game.engine.LoadScene(scenes::Boot);
  if (!scenes::RunStartUp(runner)) {
    state.SkipWithError("the start-up did not reach DATA_LOADED");
    return;
  }
  engine::ScriptError error;
  auto script = engine::ParseScript(TutorialScript(), error);
  if (!script) {
    state.SkipWithError(error.message.c_str());
    return;
  }
  engine::ScriptPlayer tutorial(std::move(*script), game.engine, kFrame);
  while (!tutorial.finished()) {
    tutorial.BeforeFrame();
    game.engine.Step(kFrame);
  }
  if (*open && !runner.Click(open)) {
    state.SkipWithError("no button to open the screen");
    return;
  }
  auto target = OpenTarget();
  if (!target) {
    state.SkipWithError("no renderer");
    return;
  }
  FrameRenderer renderer(target->renderer());
  int frame = 0;
  auto oneFrame = [&] {
    game.Play(runner, frame++);
    game.engine.Step(kFrame);
    renderer.Draw(game.engine);
    target->Present();
  };
  for (int i = 0; i < 60; ++i) oneFrame();  // the screen opens and its pictures settle, untimed
  const double cpuBefore = CpuMs();
  for (auto _ : state) oneFrame();
  ReportCpu(state, cpuBefore);
  state.counters["texture_MiB"] = double(renderer.textures().textureBytes()) / (1 << 20);
  state.SetLabel(target->offscreen() ? "off-screen" : "window");
}

void BM_WindowedMainScreen(benchmark::State& state) { WindowedFrame(state, ""); }
BENCHMARK(BM_WindowedMainScreen)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_WindowedUpgradeScreen(benchmark::State& state) { WindowedFrame(state, "UpgradeButton"); }
BENCHMARK(BM_WindowedUpgradeScreen)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_WindowedForgeScreen(benchmark::State& state) { WindowedFrame(state, "ForgeButton"); }
BENCHMARK(BM_WindowedForgeScreen)->Unit(benchmark::kMillisecond)->Iterations(600);

// What the game does from its start to its first game frame in a window, offline.
void BM_WindowedStartUp(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto target = OpenTarget();
    if (!target) {
      state.SkipWithError("no renderer");
      return;
    }
    auto sound = target->offscreen() ? engine::sdl::SoundPlayer::Offline() : engine::sdl::SoundPlayer::OpenInBackground();
    OfflineGame game;
    FrameRenderer renderer(target->renderer(), {}, TextureCache::Loading::InBackground);
    scenes::StartupWatch watch;
    game.engine.LoadScene(scenes::Boot);
    while (!watch.done() && Clock::now() - start < std::chrono::seconds(30)) {
      game.http.Poll();
      game.engine.Step(kFrame);
      renderer.Draw(game.engine);
      target->Present();
    }
    // The first frame of the game scene.
    game.engine.Step(kFrame);
    renderer.Draw(game.engine);
    target->Present();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!watch.done()) state.SkipWithError("the start-up did not reach DATA_LOADED");
  }
}
BENCHMARK(BM_WindowedStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
