// choptap: the idle chopping game. Parses the command line, sets up the engine and runs the
// frame loop.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"
#include "data/config.hpp"
#include "platform/games/desktop_games_service.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/notifications/desktop_notification_permission.hpp"
#include "platform/referrer/desktop_install_referrer.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"

namespace {

struct Options {
  bool headless = true;
  long frames = 600;
  std::string dataDir;
  std::string backend;
  std::optional<std::string> referrer;
  platform::GamesServiceSwitches gamesFail;
  int seed = 0;
  bool seedSet = false;
  bool help = false;
};

bool ParseLong(std::string_view s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

const char* kUsage =
    "usage: choptap [options]\n"
    "  --headless         run without a window (the only mode so far)\n"
    "  --frames N         run N frames, then quit (default 600)\n"
    "  --data-dir DIR     keep the save and the cached content in DIR\n"
    "  --backend URL      the game's backend (none by default: the game plays offline)\n"
    "  --referrer TEXT    the install referrer the app reports (none by default)\n"
    "  --games-fail STEP  make the games service fail at sign-in, open, read or commit (repeatable)\n"
    "  --seed N           seed the game's random source\n"
    "  --help             show this text\n";

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "choptap: %s needs a value\n", argv[i]);
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v) || !ParseLong(v, n) || n < 0) return std::fprintf(stderr, "choptap: bad --frames\n"), false;
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = std::string(v);
    } else if (a == "--backend") {
      if (!value(v)) return false;
      o.backend = std::string(v);
    } else if (a == "--referrer") {
      if (!value(v)) return false;
      o.referrer = std::string(v);
    } else if (a == "--games-fail") {
      if (!value(v)) return false;
      if (v == "sign-in") o.gamesFail.failSignIn = true;
      else if (v == "open") o.gamesFail.failOpen = true;
      else if (v == "read") o.gamesFail.failRead = true;
      else if (v == "commit") o.gamesFail.failCommit = true;
      else return std::fprintf(stderr, "choptap: bad --games-fail\n"), false;
    } else if (a == "--seed") {
      if (!value(v) || !ParseLong(v, n)) return std::fprintf(stderr, "choptap: bad --seed\n"), false;
      o.seed = int(n);
      o.seedSet = true;
    } else {
      std::fprintf(stderr, "choptap: unknown option %s\n%s", argv[i], kUsage);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  engine::Engine engine;
  if (!options.dataDir.empty()) engine.app().SetPersistentDataPath(options.dataDir);
  if (options.seedSet) engine.random().InitState(options.seed);
  game::Config::SetBackendUrl(options.backend);

  // Outside services, installed for the game to find. They are declared after the engine so that
  // they go first (the referrer's thread posts to the engine).
  platform::CurlHttpClient http;
  platform::DesktopGamesService games(engine.app().persistentDataPath() / "games", options.gamesFail);
  platform::DesktopInstallReferrer referrer(options.referrer);
  platform::DesktopNotificationPermission notificationPermission;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot(http);
  platform::ServiceSlot<platform::GamesService>::Scope gamesSlot(games);
  platform::ServiceSlot<platform::InstallReferrer>::Scope referrerSlot(referrer);
  platform::ServiceSlot<platform::NotificationPermission>::Scope permissionSlot(notificationPermission);
  scenes::RegisterAll(engine);

  std::puts("choptap: there is no window yet; running the game headless.");
  engine.LoadScene(scenes::Boot);
  engine::HeadlessRunner runner(engine, 1.0 / 60, /*keepWallClock=*/true);
  // The start-up runs to DATA_LOADED first; the frames asked for come after it.
  if (!scenes::RunStartUp(runner)) engine::Debug::LogError("The start-up did not finish");
  // The HTTP client is polled by the frame loop, before each frame, so requests that ended are
  // finished before the frame's routines look at them.
  for (long f = 0; f < options.frames && !engine.app().quitRequested; ++f) {
    http.Poll();
    runner.Step();
  }
  engine.NotifyQuit();
  http.Drain(2.0);  // lets the quit report leave
  return 0;
}
