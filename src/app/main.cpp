// choptap: the idle chopping game. Reads the command line and plays the game in a window, or
// headless for tests and scripted runs.
#include <cstdio>

#include "command_line.hpp"
#include "session.hpp"

int main(int argc, char** argv) {
  app::Options options;
  if (!app::ParseCommandLine(argc, argv, options)) return 2;
  if (options.help) {
    std::fputs(app::kUsage, stdout);
    return 0;
  }
  app::Session session(options);
  if (!session.Prepare()) return 2;
  return session.Run();
}
