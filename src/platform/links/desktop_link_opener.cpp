#include "platform/links/desktop_link_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "engine/log.hpp"

extern char** environ;

namespace platform {

void DesktopLinkOpener::Open(std::string_view url) {
  if (!IsOpenableLink(url)) {
    engine::Debug::LogWarning("A link was not opened: it is not a plain link");
    return;
  }
  const std::string link = DesktopFormOfLink(url);
  if (!launch_) {
    engine::Debug::Log("Link (not opened without a window): " + link);
    return;
  }
  char program[] = "xdg-open";
  std::string argument = link;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    engine::Debug::LogWarning("The link could not be opened: the desktop has no xdg-open");
    return;
  }
  // The opener usually hands over and ends at once; reap it off the main thread either way.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace platform
