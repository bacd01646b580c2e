/*
 * Answers questions about the desktop the app runs on and passes requests out to it: locale, data
 * folder, links, frame rate, sleep and quit. AppServices holds the state. Its constructor reads
 * the locale variables once and installs the link opener, while the data folder is chosen later,
 * when first asked for. The static Application functions keep nothing themselves and forward to
 * the AppServices of the current engine, so an engine must exist before they are called.
 */
#include "engine/application.hpp"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <initializer_list>

#include "engine/engine.hpp"
#include "engine/log.hpp"

extern char** environ;

namespace engine {
namespace fs = std::filesystem;

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // Without a separator find_first_of gives npos and the whole name is taken: "fr_FR.UTF-8"
  // becomes "fr", "de" stays "de".
  const std::string_view lang = locale.substr(0, locale.find_first_of("_.@-"));
  struct Entry {
    std::string_view code;
    SystemLanguage language;
  };
  static constexpr Entry table[] = {{"en", SystemLanguage::English},   {"fr", SystemLanguage::French},
                                    {"de", SystemLanguage::German},    {"it", SystemLanguage::Italian},
                                    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
                                    {"es", SystemLanguage::Spanish}};
  for (const auto& e : table)
    if (lang == e.code) return e.language;
  // "C.UTF-8" has been cut to "C" by now and counts as English, while "nl_NL" gives Other. The
  // comparison is case-sensitive.
  return (lang.empty() || lang == "C" || lang == "POSIX") ? SystemLanguage::English : SystemLanguage::Other;
}

namespace {
// The value of the first of these variables that is set and not empty, as the C library picks a
// category's locale.
std::string FirstLocaleOf(std::initializer_list<const char*> variables) {
  for (const char* var : variables)
    if (const char* v = std::getenv(var); v && *v) return v;
  return {};
}
}  // namespace

std::string NumberLocaleFromEnvironment() { return FirstLocaleOf({"LC_ALL", "LC_NUMERIC", "LANG"}); }

AppServices::AppServices() : numberLocale(NumberLocaleFromEnvironment()) {
  // With none of the three set, systemLanguage keeps its English default from the header.
  if (const std::string messages = FirstLocaleOf({"LC_ALL", "LC_MESSAGES", "LANG"}); !messages.empty())
    systemLanguage = LanguageFromLocale(messages);
  urlOpener = [](const std::string& url) {
    if (!SpawnDetached({"xdg-open", url})) Debug::LogWarning("Could not open link " + url);
  };
}

const fs::path& AppServices::persistentDataPath() {
  // The choice is made once and kept, so later changes to the environment have no effect. Setting
  // an empty path makes the next call choose again.
  if (dataPath_.empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dataPath_ = fs::path(xdg) / "choptap";
    else if (const char* home = std::getenv("HOME"); home && *home) dataPath_ = fs::path(home) / ".local/share/choptap";
    else dataPath_ = fs::temp_directory_path() / "choptap";
  }
  // Runs on every call, so a folder deleted meanwhile comes back. A failure is not reported here;
  // it shows when a file in the folder is used.
  std::error_code ec;
  fs::create_directories(dataPath_, ec);
  return dataPath_;
}

void AppServices::SetPersistentDataPath(fs::path p) { dataPath_ = std::move(p); }

bool AppServices::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > MaxUrlLength) return false;
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  // A letter in first place rules out a leading dash, which the opener would read as an option.
  if (!isAlpha(url[0])) return false;
  for (char c : url.substr(0, colon))
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, above the limit; as signed chars they
  // would be negative and be refused.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

void AppServices::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogWarning("Refused to open a malformed link");
    return;
  }
  // Recorded before the opener runs, so the link is listed even if opening fails or no opener is
  // set.
  openedUrls.push_back(url);
  if (urlOpener) urlOpener(url);
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  // Children that have ended are collected on the next call, so none lingers for long.
  static std::vector<pid_t> running;
  // WNOHANG makes waitpid return 0 for a child still running. Its process id (ended) or -1
  // (nothing to wait for) drops the entry.
  std::erase_if(running, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which outlive the spawn call below.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // Returns an error number rather than setting errno. True from this function means the program
  // was started, not that it succeeded.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  running.push_back(pid);
  return true;
}

std::string Application::persistentDataPath() { return Engine::current().app().persistentDataPath().string(); }
SystemLanguage Application::systemLanguage() { return Engine::current().app().systemLanguage; }
std::string Application::version() { return Engine::current().app().version; }
void Application::OpenURL(const std::string& url) { Engine::current().app().OpenURL(url); }
int Application::targetFrameRate() { return Engine::current().app().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Engine::current().app().targetFrameRate = fps; }
void Application::SetSleepTimeout(int timeout) { Engine::current().app().sleepTimeout = timeout; }
void Application::Quit() { Engine::current().app().Quit(); }

}  // namespace engine
