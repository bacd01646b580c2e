#include "session.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "data/number_conventions.hpp"
#include "engine/log.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/frame_renderer.hpp"
#include "engine/sdl/window.hpp"
#include "engine/sdl/window_input.hpp"
#include "engine/sdl/window_life.hpp"
#include "platform/analytics/desktop_analytics.hpp"
#include "platform/analytics/desktop_attribution.hpp"
#include "platform/analytics/json_lines_file.hpp"
#include "platform/ads/desktop_rewarded_ads.hpp"
#include "platform/audio/desktop_audio.hpp"
#include "platform/gaming/desktop_gaming_services_core.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/links/desktop_link_opener.hpp"
#include "platform/notifications/desktop_local_notifications.hpp"
#include "platform/notifications/desktop_notification_permission.hpp"
#include "platform/referrer/desktop_install_referrer.hpp"
#include "platform/service_slot.hpp"
#include "platform/store/desktop_store.hpp"
#include "scenes/scenes.hpp"
#include "sound_output.hpp"
#include "store_prompt.hpp"

namespace app {
namespace sdl = engine::sdl;

namespace {
// The longest frame step the game sees after a stall (a dragged window, a debugger stop).
constexpr double kMaxStep = 1.0 / 3;
// The exit status of a run that never reached the game.
constexpr int kStartUpFailed = 3;
// The exit status of a run whose progress is not saved: saving was off, or the save on quitting failed.
constexpr int kProgressNotSaved = 4;
// The advertisement cover's close box, in pixels from the top-left corner of the 1080 by 1920 screen.
constexpr engine::Rect kCloseBox{900, 40, 140, 140};

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Headless, an interrupt or a termination ends the run like a closed window: with the quit
// notice, so the game saves. (In a window, the window library turns them into a quit event.)
volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int) { stopAsked = 1; }

// Installs `service` in its slot until the returned handle is let go.
template <class Interface>
std::shared_ptr<void> Install(Interface& service) {
  return std::make_shared<typename platform::ServiceSlot<Interface>::Scope>(service);
}
}  // namespace

Session::Session(const Options& options) : options_(options) {
  if (!options.dataDir.empty()) engine_.app().SetPersistentDataPath(options.dataDir);
  // Without --seed every run draws differently; with it, the shared source and every generator
  // the game makes (the forge, the weighted choices, the repair) start from the seed.
  engine_.random().InitState(options.seedSet ? options.seed : int(std::random_device{}()));
  engine::SeedDoubleSources(options.seedSet ? std::optional<uint64_t>(uint32_t(options.seed)) : std::nullopt);
  if (!options.language.empty()) engine_.app().systemLanguage = engine::LanguageFromLocale(options.language);
  // Numbers are written as the desktop writes them, whatever language --lang plays in: a phone
  // keeps its number format apart from the language too.
  game::NumberConventions::SetCurrent(game::NumberConventions::ForLocale(engine_.app().numberLocale));
  game::Config::SetBackendUrl(options.backend);
  StartServices();
  scenes::RegisterAll(engine_);
}

Session::~Session() {
  slots_.clear();  // the game no longer finds the services, then they go
}

void Session::StartServices() {
  http_ = std::make_unique<platform::CurlHttpClient>();
  games_ = std::make_unique<platform::DesktopGamesService>(engine_.app().persistentDataPath() / game::Config::games_folder, options_.gamesFail);
  referrer_ = std::make_unique<platform::DesktopInstallReferrer>(options_.referrer);
  permission_ = std::make_unique<platform::DesktopNotificationPermission>();
  store_ = std::make_unique<platform::DesktopStore>(engine_.app().persistentDataPath() / game::Config::store_folder);
  events_ = std::make_unique<platform::JsonLinesFile>(engine_.app().persistentDataPath() / kEventsFile);
  analytics_ = std::make_unique<platform::DesktopAnalytics>(*events_);
  attribution_ = std::make_unique<platform::DesktopAttribution>(*events_);
  gamingCore_ = std::make_unique<platform::DesktopGamingServicesCore>();
  ads_ = std::make_unique<platform::DesktopRewardedAds>();
  notifications_ = std::make_unique<platform::DesktopLocalNotifications>(engine_.app().persistentDataPath() /
                                                                         kNotificationsFile);
  links_ = std::make_unique<platform::DesktopLinkOpener>(!options_.headless);
  slots_.push_back(Install<platform::HttpClient>(*http_));
  slots_.push_back(Install<platform::GamesService>(*games_));
  slots_.push_back(Install<platform::InstallReferrer>(*referrer_));
  slots_.push_back(Install<platform::NotificationPermission>(*permission_));
  slots_.push_back(Install<platform::Store>(*store_));
  slots_.push_back(Install<platform::AnalyticsService>(*analytics_));
  slots_.push_back(Install<platform::AttributionService>(*attribution_));
  slots_.push_back(Install<platform::GamingServicesCore>(*gamingCore_));
  slots_.push_back(Install<platform::RewardedAds>(*ads_));
  slots_.push_back(Install<platform::LocalNotifications>(*notifications_));
  slots_.push_back(Install<platform::LinkOpener>(*links_));
}

void Session::Step(double seconds) {
  http_->Poll();
  ads_->Advance(seconds);
  if (ads_->showing()) HoldForAdvertisement();
  else engine_.Step(seconds);
  games_->Advance(seconds);
  if (framesSinceStartUp_ >= 0) {
    ++framesSinceStartUp_;
  } else if (startup_->done()) {
    framesSinceStartUp_ = 0;
  } else if (!startUpLate_ && WallSeconds() > startupDeadline_) {
    startUpLate_ = true;
    char late[80];
    std::snprintf(late, sizeof late, "the start-up did not end in %g s", options_.startUpLimit);
    if (EndsByItself()) std::fprintf(stderr, "choptap: %s: stopping without reaching the game\n", late);
    else engine::Debug::LogError(std::string(late) + "; waiting on");
  }
}

void Session::HoldForAdvertisement() {
  engine::InputState& input = engine_.input();
  input.BeginFrame();
  const engine::Vector2 screen = engine_.screenSize;
  for (const engine::InputEvent& e : input.frameEvents()) {
    if (e.type != engine::InputEvent::Type::PointerDown || screen.x <= 0 || screen.y <= 0) continue;
    // Input points have their origin at the lower-left corner.
    const engine::Vector2 at{e.position.x / screen.x * float(sdl::Window::kLogicalWidth),
                             (1 - e.position.y / screen.y) * float(sdl::Window::kLogicalHeight)};
    if (kCloseBox.Contains(at)) ads_->Close();
  }
}

void Session::Draw() {
  renderer_->Draw(engine_, pressed_);
  if (ads_->showing()) renderer_->DrawCover({ads_->SecondsLeft(), kCloseBox});
}

bool Session::Prepare() {
  if (options_.scriptFile.empty()) return true;
  engine::ScriptError error;
  auto script = engine::LoadScript(options_.scriptFile, error);
  if (!script) {
    std::fprintf(stderr, "choptap: %s:%d: %s\n", options_.scriptFile.c_str(), error.line, error.message.c_str());
    return false;
  }
  script_ = std::make_unique<engine::ScriptPlayer>(std::move(*script), engine_, kFixedStep,
                                                [this](const std::string& path) { return Photograph(path); });
  return true;
}

void Session::StartAudio(bool withSound) {
  if (withSound) {
    // The device opens beside the start-up: a machine without sound takes a while to say so.
    sound_ = std::make_unique<SoundOutput>(sdl::SoundPlayer::OpenInBackground(
        [](const std::string& error) { engine::Debug::LogWarning("Playing without sound: " + error); }));
  }
  std::vector<std::string> problems;
  const auto text = engine_.resources().LoadText("Sounds/events");
  auto project = platform::SoundProject::Parse(text.value_or(""), problems);
  for (const auto& p : problems) engine::Debug::LogWarning(p);
  audio_ = std::make_unique<platform::DesktopAudio>(std::move(project), sound_.get());
  slots_.push_back(Install<platform::AudioMiddleware>(*audio_));
}

int Session::Run() {
  // The window first: the sound device then opens on its own thread while nothing else starts
  // the window library's parts.
  if (!options_.headless && !OpenWindow()) return 1;
  StartAudio(!options_.headless);
  startup_ = std::make_unique<scenes::StartupWatch>();
  startupDeadline_ = WallSeconds() + options_.startUpLimit;
  store_->SetPrompt(StorePrompt::Create(engine_, options_.headless));
  engine_.LoadScene(scenes::Boot);
  return options_.headless ? RunHeadless() : RunWindowed();
}

bool Session::RunEnds() {
  if (engine_.app().quitRequested || stopAsked) return true;
  if (startUpLate_ && EndsByItself()) return true;
  if (options_.frames >= 0) return framesSinceStartUp_ >= options_.frames;
  if (script_) return script_->finished();
  return options_.headless && framesSinceStartUp_ >= kHeadlessFrames;
}

bool Session::Photograph(const std::string& path) {
  std::string error;
  if (!window_) {
    window_ = sdl::Window::Offscreen(sdl::Window::kStartWidth, sdl::Window::kStartHeight, error);
    if (!window_) {
      std::fprintf(stderr, "choptap: screenshot: %s\n", error.c_str());
      return false;
    }
  }
  if (!renderer_) renderer_ = std::make_unique<sdl::FrameRenderer>(window_->renderer());
  // A screenshot shows every picture, not only those loaded by now.
  renderer_->LoadNow();
  Draw();
  renderer_->Resume();
  if (!window_->SavePng(path, error)) {
    std::fprintf(stderr, "choptap: the screenshot %s was not written: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

int Session::RunHeadless() {
  std::signal(SIGINT, AskToStop);
  std::signal(SIGTERM, AskToStop);
  while (!RunEnds()) {
    if (script_ && StartUpEnded()) script_->BeforeFrame();
    if (!StartUpEnded()) AwaitOutsideAnswers();
    Step(kFixedStep);
  }
  return Finish();
}

void Session::AwaitOutsideAnswers() {
  while (!stopAsked && WallSeconds() <= startupDeadline_) {
    if (http_->pending() > 0) http_->Drain(0.05);
    else if (referrer_->answering()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    else return;
  }
}

bool Session::OpenWindow() {
  std::string error;
  window_ = sdl::Window::Open("choptap", error);
  if (!window_) {
    std::fprintf(stderr, "choptap: %s (use --headless to run without a window)\n", error.c_str());
    return false;
  }
  // Pictures decode on a worker, so the first frames come before every picture is in.
  renderer_ = std::make_unique<sdl::FrameRenderer>(window_->renderer(), std::filesystem::path{},
                                                   sdl::TextureCache::Loading::InBackground);
  return true;
}

int Session::RunWindowed() {
  sdl::WindowInput input(engine_, sdl::Window::kLogicalWidth, sdl::Window::kLogicalHeight);
  sdl::FramePacer pacer;
  // Scripted and counted runs step a fixed time a frame, so that they play the same every time.
  const bool fixedStep = script_ || options_.frames >= 0;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  double last = seconds();
  sdl::WindowLife life(engine_);
  bool away = false;

  while (!RunEnds()) {
    life.PumpEvents(input);
    if (engine_.app().quitRequested) break;
    // Back in front: what was scheduled for the time away is gone, as on a phone.
    if (away && !life.minimised()) notifications_->Returned();
    // Gone to the background the app may be ended without a word: what the games service holds is written.
    if (!away && life.minimised()) games_->Flush();
    away = life.minimised();
    if (life.minimised()) {
      // In the background the game gets no frames, as on a phone; the time away is no frame step.
      sdl::WindowLife::WaitForEvents(100);
      last = seconds();
      continue;
    }
    input.EndFrame();
    if (script_ && StartUpEnded()) script_->BeforeFrame();
    const double now = seconds();
    const double step = fixedStep ? kFixedStep : std::clamp(now - last, 0.0, kMaxStep);
    last = now;
    Step(step);
    pressed_ = input.pressed();
    Draw();
    window_->Present();
    const double interval = sdl::FramePacer::IntervalFor(engine_.app().targetFrameRate, window_->refreshRate());
    const double sleep = pacer.SleepBeforeNext(seconds(), interval);
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }
  return Finish();
}

bool Session::ProgressSaved() const {
  const game::DataManager* manager = game::DataManager::Instance.get();
  return !manager || manager->saveTrouble() == game::DataManager::SaveTrouble::None;
}

int Session::Finish() {
  engine_.NotifyQuit();
  games_->Flush();
  // Lets the quit report leave; a run that never reached the game ends at its limit.
  http_->Drain(StartUpEnded() ? 2.0 : 0.0);
  // Nothing is heard after the quit notice: the middleware stays, without its output.
  audio_ = std::make_unique<platform::DesktopAudio>(platform::SoundProject{}, nullptr);
  platform::ServiceSlot<platform::AudioMiddleware>::set(audio_.get());
  sound_.reset();
  if (!options_.screenshotFile.empty() && !Photograph(options_.screenshotFile)) ++failures_;
  if (script_) failures_ += script_->failures();
  if (startUpLate_ && EndsByItself()) return kStartUpFailed;
  if (failures_ != 0) return 1;
  if (ProgressSaved()) return 0;
  std::fputs("choptap: the progress of this run was not saved (the log above says why)\n", stderr);
  return kProgressNotSaved;
}

}  // namespace app
