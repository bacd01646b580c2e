#pragma once
// The real game, headless: the boot scene runs the start-up on the built-in content with a fresh
// save in a folder of its own, then "GameScene" as the scene builders make it. The wall clock
// follows the frames, so the tapping streak sees the taps' real spacing.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "data/save/save_file.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "platform/audio/desktop_audio.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"

namespace scene_test {

// Counts the fires of the events a test listens to.
struct Fired {
  static inline int chops = 0, walletUpdates = 0, softUpdates = 0;
  static void Chop() { ++chops; }
  static void Wallet() { ++walletUpdates; }
  static void Soft() { ++softUpdates; }
  static void Listen() {
    using EB = game::EventBroker;
    using game::EventManagerEnum;
    chops = walletUpdates = softUpdates = 0;
    EB::RegisterEvent(EventManagerEnum::CHOP, EB::EventCallback<>::Of<&Fired::Chop>());
    EB::RegisterEvent(EventManagerEnum::WALLET_UPDATE, EB::EventCallback<>::Of<&Fired::Wallet>());
    EB::RegisterEvent(EventManagerEnum::WALLET_UPDATE_SOFT, EB::EventCallback<>::Of<&Fired::Soft>());
  }
};

class GameSceneRun {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // A later start of the game on the save an earlier run left (its `keepFolder` set), with the
  // wall clock that much later.
  struct Resume {
    std::filesystem::path folder;
    double secondsLater = 0;
  };

  // A new player starts with the tutorial already finished, unless `withTutorial` asks for it: the
  // scenes' tests play the game beyond it.
  explicit GameSceneRun(engine::SystemLanguage language = engine::SystemLanguage::English,
                        std::optional<Resume> resume = std::nullopt, bool withTutorial = false) {
    static std::atomic<int> counter{0};
    if (resume) {
      folder = resume->folder;
    } else {
      folder = std::filesystem::temp_directory_path() /
               ("choptap-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      if (!withTutorial) WriteNewPlayerPastTheTutorial(folder);
    }
    game::EventBroker::ResetForTests();
    game::Config::SetBackendUrl("");  // offline: the built-in content
    engine = std::make_unique<engine::Engine>();
    engine->app().SetPersistentDataPath(folder);
    engine->app().systemLanguage = language;
    engine->resources().SetRoot(CHOPTAP_TEST_ASSETS);
    engine->random().InitState(7);
    scenes::RegisterAll(*engine);
    runner = std::make_unique<engine::HeadlessRunner>(*engine, kFrame);
    runner->wallClockFollowsFrames = true;
    if (resume) runner->wallClock()->Advance(resume->secondsLater);
    engine->LoadScene(scenes::Boot);
    started = scenes::RunStartUp(*runner, 20);
    Fired::Listen();
    runner->Step();  // the first enemy shows
  }
  ~GameSceneRun() {
    runner.reset();
    engine.reset();
    game::EventBroker::ResetForTests();
    std::error_code ec;
    if (!keepFolder) std::filesystem::remove_all(folder, ec);
  }
  static void WriteNewPlayerPastTheTutorial(const std::filesystem::path& folder) {
    game::SaveData save;
    save.tutorialStep = {1, 2, 3, 4};
    const std::vector<uint8_t> bytes = game::SerializeSave(save);
    std::ofstream(folder / game::Config::savedata_file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  GameSceneRun(const GameSceneRun&) = delete;
  GameSceneRun& operator=(const GameSceneRun&) = delete;

  game::SaveData& save() const { return *game::DataManager::SaveInUse(); }
  game::EnemyManager& enemies() const { return *game::EnemyManager::Instance.get(); }
  game::EnemyController* enemy() const { return enemies().ActiveEnemy(); }

  // A tap on the screen point over the enemy on show.
  void TapEnemy() { runner->Tap(engine->WorldToScreen(enemy()->transform().position())); }
  // Taps over the enemy every `gap` seconds for `seconds`.
  void TapFor(double seconds, double gap) {
    const int frames = int(gap / kFrame + 0.5);
    for (double t = 0; t < seconds; t += frames * kFrame) {
      TapEnemy();
      runner->Step(frames);
    }
  }

  std::filesystem::path folder;
  bool keepFolder = false;  // leaves the save for a later run to resume
  engine::LogCapture log;
  platform::CurlHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot{http};
  platform::RecordingAudio audio;  // every sound event posted, in order
  platform::ServiceSlot<platform::AudioMiddleware>::Scope audioSlot{audio};
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::HeadlessRunner> runner;
  bool started = false;
};

}  // namespace scene_test
