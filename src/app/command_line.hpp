#pragma once
// The program's options, read from its command line.
#include <optional>
#include <string>

#include "platform/games/desktop_games_service.hpp"

namespace app {

struct Options {
  bool headless = false;
  long frames = -1;  // -1: until the window closes, the script ends, or 600 frames headless
  double startUpLimit = 30;  // wall seconds the start-up may take in a run that ends by itself
  std::string dataDir;
  std::string backend;                 // empty: no backend, the game plays offline
  std::optional<std::string> referrer; // the install referrer the app reports
  platform::GamesServiceSwitches gamesFail;
  std::string language;
  std::string scriptFile;
  std::string screenshotFile;
  int seed = 0;
  bool seedSet = false;
  bool help = false;
};

inline constexpr long kHeadlessFrames = 600;

extern const char* const kUsage;

// Fills `options` from the arguments; false (with a message on standard error) on a bad one.
bool ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace app
