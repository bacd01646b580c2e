#pragma once
// A whole start-up in a test: a fresh engine with the game's scenes, a private data folder and an
// assets folder holding a small built-in content document, the real HTTP client, and doubles for
// the other outside services. Also a local backend on 127.0.0.1 that answers as a test asks.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/event_broker.hpp"
#include "support/folder_names.hpp"
#include "support/http_test_server.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"
#include "platform/games/recording_games_service.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/notifications/recording_notification_permission.hpp"
#include "platform/referrer/install_referrer.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"

namespace startup_test {

using game::EventBroker;
using game::EventManagerEnum;

namespace fs = std::filesystem;
using testing_files::NamesStartingWith;

// A content document. The documents of a test tell apart by their start coins.
struct Doc {
  int version = 37;
  double startCoins = 100;
  double startGems = 7;
  int enemies = 1;
  int stats = 1;
  bool settings = true;
  bool playSpeechWhenNotEnglish = false;
  std::vector<std::string> languages = {"en", "fr-FR", "de-DE"};

  std::string Text() const {
    std::ostringstream s;
    s << "{\"version\":" << version << ",\"game_data\":{";
    if (settings)
      s << "\"settings\":{\"start_coins\":" << startCoins << ",\"start_gems\":" << startGems
        << ",\"play_grolm_speech_when_not_english\":"
        << (playSpeechWhenNotEnglish ? "true" : "false") << ",\"auto_swing_upgrades\":[1,1,1]},";
    s << "\"translations\":{";
    for (size_t i = 0; i < languages.size(); ++i) s << (i ? "," : "") << '"' << languages[i] << "\":{\"hello\":\"hi\"}";
    s << "},\"enemies_v2\":[";
    for (int i = 0; i < enemies; ++i) s << (i ? "," : "") << "{\"id\":" << i << ",\"name\":\"e\"}";
    s << "],\"enemies_stats\":[";
    for (int i = 0; i < stats; ++i) s << (i ? "," : "") << "{\"hp\":10,\"shield\":0,\"reward\":1}";
    s << "]}}";
    return s.str();
  }
};

inline const Doc kBuiltIn{};                         // 100 coins
inline const Doc kCached = [] { Doc d; d.startCoins = 200; return d; }();
inline const Doc kFromBackend = [] { Doc d; d.startCoins = 300; return d; }();

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// The record a save file holds, if it decodes.
inline std::optional<game::SaveData> SaveAt(const fs::path& p) {
  const std::string bytes = ReadText(p);
  return game::DecodeSave(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}
inline void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// The local backend: every GET gets the answer set last, after an optional delay.
class Backend {
 public:
  Backend() {
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Reply a;
      {
        std::lock_guard lock(mutex_);
        targets_.push_back(req.target);
        a = answer_;
      }
      if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
      res.status = a.status;
      res.set_content(a.body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping before the accept loop has begun would leave it running for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Backend() {
    server_.stop();
    thread_.join();
  }
  void Respond(int status, std::string body, int delayMs = 0) {
    std::lock_guard lock(mutex_);
    answer_ = {status, std::move(body), delayMs};
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  // The targets of one endpoint ("/settings.php"), without the other requests that may come
  // meanwhile: while a start-up waits on the backend the frames go on, and with them the
  // statistics loop's minutes.
  std::vector<std::string> targetsAt(std::string_view path) const {
    std::vector<std::string> at;
    for (const std::string& t : targets())
      if (t.starts_with(path) && (t.size() == path.size() || t[path.size()] == '?')) at.push_back(t);
    return at;
  }

 private:
  struct Reply {
    int status = 200;
    std::string body;
    int delayMs = 0;
  };
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  Reply answer_;
  std::vector<std::string> targets_;
};

// Where the DATA_LOADED fires went: the active scene at each.
inline std::vector<std::string>& dataLoadedScenes() {
  static std::vector<std::string> scenes;
  return scenes;
}
inline void RecordDataLoaded() { dataLoadedScenes().push_back(engine::Engine::current().activeSceneName()); }

// An install referrer that answers on a thread of its own, as the platform's does; without a reply
// set it answers failure.
class ThreadedReferrer final : public platform::InstallReferrer {
 public:
  ~ThreadedReferrer() override {
    for (auto& t : threads_) t.join();
  }
  void Query(Answer onAnswer) override {
    threads_.emplace_back([onAnswer = std::move(onAnswer), reply = reply] { onAnswer(reply.has_value(), reply.value_or("")); });
  }
  std::optional<std::string> reply;

 private:
  std::vector<std::thread> threads_;
};

class Rig {
 public:
  explicit Rig(std::string backendUrl = {}) {
    static std::atomic<int> counter{0};
    root = fs::temp_directory_path() / ("choptap-startup-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    fs::create_directories(assets());
    fs::create_directories(folder());
    WriteText(assets() / "data.json", kBuiltIn.Text());
    EventBroker::ResetForTests();
    game::Config::SetBackendUrl(std::move(backendUrl));
    engine = std::make_unique<engine::Engine>();
    engine->app().SetPersistentDataPath(folder());
    engine->app().systemLanguage = engine::SystemLanguage::English;
    engine->resources().SetRoot(assets());
    scenes::RegisterAll(*engine);
    runner = std::make_unique<engine::HeadlessRunner>(*engine);
    dataLoadedScenes().clear();
    EventBroker::RegisterEvent(EventManagerEnum::DATA_LOADED, EventBroker::EventCallback<>::Of<&RecordDataLoaded>());
  }
  ~Rig() {
    referrerSlot.reset();
    referrer.reset();  // joins its threads while the engine they post to lives
    runner.reset();
    engine.reset();
    EventBroker::ResetForTests();
    game::Config::SetBackendUrl("");
    game::DataManager::contentTimeoutSeconds = game::Config::content_timeout_seconds;
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  fs::path assets() const { return root / "assets"; }
  fs::path folder() const { return root / "data"; }
  fs::path saveFile() const { return folder() / "r5.dat"; }
  fs::path cacheFile() const { return folder() / "data.json"; }

  // Loads the boot scene and steps frames until DATA_LOADED.
  bool Start() {
    engine->LoadScene(scenes::Boot);
    return scenes::RunStartUp(*runner, 20);
  }
  game::DataManager& manager() const { return *game::DataManager::Instance.get(); }
  double startCoinsInUse() const { return manager().gameData->gameData->settings->startSoft; }

  // Polls the HTTP client until nothing runs (for the fire-and-forget requests).
  void FlushHttp() { http.Drain(5); }

  // A games service whose player signs in (unless the test says otherwise); none by default.
  platform::RecordingGamesService& UseGames() {
    games = std::make_unique<platform::RecordingGamesService>();
    gamesSlot.emplace(*games);
    return *games;
  }
  // The install referrer answers with this text from another thread.
  void AnswerReferrer(std::string text) {
    referrer = std::make_unique<ThreadedReferrer>();
    referrer->reply = std::move(text);
    referrerSlot.emplace(*referrer);
  }

  fs::path root;
  engine::LogCapture log;
  platform::CurlHttpClient http;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot{http};
  platform::RecordingNotificationPermission permission;
  platform::ServiceSlot<platform::NotificationPermission>::Scope permissionSlot{permission};
  std::unique_ptr<platform::RecordingGamesService> games;
  std::optional<platform::ServiceSlot<platform::GamesService>::Scope> gamesSlot;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::HeadlessRunner> runner;
  std::unique_ptr<ThreadedReferrer> referrer;
  std::optional<platform::ServiceSlot<platform::InstallReferrer>::Scope> referrerSlot;
};

}  // namespace startup_test
