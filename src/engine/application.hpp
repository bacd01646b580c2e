#pragma once
// App services: the private data folder, the system language, the app version, opening links,
// the screen-sleep and frame-rate settings, and the quit request.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class SystemLanguage { English, French, German, Italian, Portuguese, Russian, Spanish, Other };

// Reads a locale name ("fr_FR.UTF-8", "de", "C") as a system language.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The locale the desktop writes numbers in: the first of LC_ALL, LC_NUMERIC and LANG that is set
// and not empty; the empty text when none is.
std::string NumberLocaleFromEnvironment();

class AppServices {
 public:
  AppServices();

  // The app's private folder: --data-dir, else $XDG_DATA_HOME/choptap, else ~/.local/share/choptap.
  // Created on first use.
  const std::filesystem::path& persistentDataPath();
  void SetPersistentDataPath(std::filesystem::path p);

  SystemLanguage systemLanguage = SystemLanguage::English;  // from the locale at start
  std::string numberLocale;                                   // NumberLocaleFromEnvironment() at start
  std::string version = CHOPTAP_APP_VERSION;

  // Opens an external link. The desktop opener runs a program with the link as its one argument,
  // never through a shell; every link opened is also kept for tests. Only a link with a scheme
  // ("https:", "market:", ...), without spaces or control characters and at most MaxUrlLength
  // long, is opened (so it can never pass for an option of the opener); others are logged.
  static constexpr size_t MaxUrlLength = 2048;
  static bool IsOpenableUrl(std::string_view url);
  void OpenURL(const std::string& url);
  std::function<void(const std::string&)> urlOpener;
  std::vector<std::string> openedUrls;

  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  int sleepTimeout = SystemSetting;
  int targetFrameRate = -1;  // -1: the platform's default (the display's rate)

  // Asks the frame loop to end after the current frame (the quit notice then goes out).
  void Quit() { quitRequested = true; }
  bool quitRequested = false;

 private:
  std::filesystem::path dataPath_;
};

struct Application {
  static std::string persistentDataPath();
  static SystemLanguage systemLanguage();
  static std::string version();
  static void OpenURL(const std::string& url);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void SetSleepTimeout(int timeout);
  static void Quit();
};

// Runs a program with arguments directly (fork and exec, no shell), without waiting for it.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace engine
