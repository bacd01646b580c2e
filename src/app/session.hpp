#pragma once
// One run of the game: sets the engine up from the options, then plays frames headless or in a
// window, with the script's input, until the run ends; then sends the quit notice (so the game
// saves) and writes the screenshot asked for.
#include <memory>
#include <optional>
#include <vector>

#include "command_line.hpp"
#include "engine/engine.hpp"
#include "engine/script.hpp"
#include "platform/audio/audio_middleware.hpp"
#include "scenes/game_setup.hpp"

namespace platform {
class CurlHttpClient;
class DesktopAnalytics;
class DesktopAttribution;
class DesktopRewardedAds;
class DesktopLocalNotifications;
class DesktopLinkOpener;
class DesktopGamesService;
class DesktopGamingServicesCore;
class DesktopInstallReferrer;
class DesktopNotificationPermission;
class DesktopStore;
class JsonLinesFile;
}  // namespace platform

namespace engine::sdl {
class Window;
class FrameRenderer;
}  // namespace engine::sdl

namespace app {

class Session {
 public:
  explicit Session(const Options& options);
  ~Session();

  // Reads the script; false (with a message) when it is faulty.
  bool Prepare();
  // Plays the run; gives the process's exit status.
  int Run();

 private:
  int RunHeadless();
  // Headless, the start-up's waits on outside answers (the backend, the install referrer) take no
  // frames: each fixed-step frame counts 1/60 s however little wall time it took, so frames played
  // while waiting would run the game's real-time waits (the statistics every minute) far ahead of
  // the wall clock, by as much as the answer's delay. Waits in wall time, up to the start-up's limit.
  void AwaitOutsideAnswers();
  bool OpenWindow();
  int RunWindowed();
  bool RunEnds();
  // Headless, counted and scripted runs end by themselves; a window without them stays open.
  bool EndsByItself() const { return options_.headless || options_.frames >= 0 || script_; }
  // Draws the current state off-screen (headless) or into the window's back buffer, and saves it.
  bool Photograph(const std::string& path);
  int Finish();
  // False when the game could not keep the player's progress (after the quit's save).
  bool ProgressSaved() const;
  // Makes the outside services and installs them for the game to find.
  void StartServices();
  // Runs one frame: finished requests first, so that the frame's routines see them. Counts the
  // frames played since the start-up ended.
  void Step(double seconds);
  // While an advertisement plays the game gets no frames, as on a phone: the cover takes the
  // input, and a press on its close box ends the advertisement.
  void HoldForAdvertisement();
  // The game's frame, with the advertisement's cover over it while one plays.
  void Draw();
  // Installs the audio middleware: heard through the sound device in a window, recorded only
  // headless.
  void StartAudio(bool withSound);

  static constexpr double kFixedStep = 1.0 / 60;
  // The analytics and attribution records, one JSON line each, in the data folder.
  static constexpr const char* kEventsFile = "analytics.jsonl";
  // What would be scheduled as local notifications while the game is away.
  static constexpr const char* kNotificationsFile = "notifications.json";

  const Options& options_;
  engine::Engine engine_;
  // The services come after the engine, so that they go first (the referrer's thread posts to
  // the engine); each slot is emptied before its service goes.
  std::unique_ptr<platform::CurlHttpClient> http_;
  std::unique_ptr<platform::DesktopGamesService> games_;
  std::unique_ptr<platform::DesktopInstallReferrer> referrer_;
  std::unique_ptr<platform::DesktopNotificationPermission> permission_;
  std::unique_ptr<platform::JsonLinesFile> events_;
  std::unique_ptr<platform::DesktopAnalytics> analytics_;
  std::unique_ptr<platform::DesktopAttribution> attribution_;
  std::unique_ptr<platform::DesktopGamingServicesCore> gamingCore_;
  std::unique_ptr<platform::DesktopRewardedAds> ads_;
  std::unique_ptr<platform::DesktopLocalNotifications> notifications_;
  std::unique_ptr<platform::DesktopLinkOpener> links_;
  std::unique_ptr<platform::AudioMiddleware> audio_;
  std::unique_ptr<platform::DesktopStore> store_;
  std::vector<std::shared_ptr<void>> slots_;
  std::unique_ptr<engine::ScriptPlayer> script_;
  std::unique_ptr<engine::sdl::Window> window_;
  std::unique_ptr<engine::sdl::FrameRenderer> renderer_;
  std::unique_ptr<platform::AudioOutput> sound_;
  const engine::Component* pressed_ = nullptr;
  int failures_ = 0;
  // Frames are counted (--frames, the headless default) from the end of the start-up
  // (DATA_LOADED), so that a run that asks for N frames plays N frames of the game. A run that
  // ends by itself and never gets there within the limit ends there, failed: it would otherwise
  // pass for a run that played.
  std::unique_ptr<scenes::StartupWatch> startup_;
  double startupDeadline_ = 0;
  bool startUpLate_ = false;
  long framesSinceStartUp_ = -1;
  // A script, too, starts once the start-up has ended: how many frames the start-up takes depends
  // on how soon outside answers come, and a script should play the same every time.
  bool StartUpEnded() const { return framesSinceStartUp_ >= 0; }
};

}  // namespace app
