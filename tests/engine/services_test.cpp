// Resources, app services, the main-thread queue, app notices and the headless runner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "probe.hpp"
#include "support/wait_until.hpp"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A private assets folder with a text, a picture, a secret beside it and a link leading to it.
class ResourceTest : public ::testing::Test {
 protected:
  fs::path base = fs::temp_directory_path() / ("engine-resources-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(base);
    fs::create_directories(base / "assets/Images/Icons");
    Write(base / "assets/data.json", "{\"ok\":true}");
    Write(base / "assets/Images/Icons/coin.png", "png");
    Write(base / "secret.json", "top secret");
    // The name "leak" looks harmless and stands inside the assets folder; what gives it away is
    // where the link ends.
    fs::create_symlink(base / "secret.json", base / "assets/leak.json");
  }
  void TearDown() override { fs::remove_all(base); }
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
};

// Names come without an extension: "data" finds data.json and "Images/Icons/coin" finds coin.png.
// A text that is refused comes back as nullopt, a sprite as a handle with an empty path.
TEST_F(ResourceTest, NamesResolveOnlyInsideTheAssetsFolder) {
  engine::ResourceStore store(base / "assets");
  EXPECT_EQ(store.LoadText("data"), "{\"ok\":true}");
  // Some of these would lead to secret.json, such as "../secret" and "leak". Others, such as
  // "./data" and "Images//Icons/coin", stay inside the folder and are refused for their form
  // alone.
  const char* refused[] = {"../secret", "/etc/passwd", "Images\\Icons\\coin", "Images/../../secret", "",
                           "Images//Icons/coin", "./data", "Images/Icons/", "leak"};
  for (const char* name : refused) EXPECT_EQ(store.LoadText(name), std::nullopt) << name;
  // The length is given because a string built from the bare literal would end at the NUL and
  // become "data", which is a good name. The 10 is 4 letters, the NUL and ".json".
  EXPECT_EQ(store.LoadText(std::string("data\0.json", 10)), std::nullopt) << "an embedded NUL";
  EXPECT_EQ(store.LoadText(std::string(600, 'a')), std::nullopt) << "an overlong name";

  // Set up after the refused texts, so the refusal looked for below comes from a sprite's name.
  engine::LogCapture log;
  const engine::Sprite coin = store.LoadSprite("Images/Icons/coin");
  EXPECT_EQ(coin, store.LoadSprite("Images/Icons/coin")) << "one handle per name";
  EXPECT_EQ(fs::path(coin->path).filename(), "coin.png");
  // The handle is used without a null check: a picture that is not there still gives an object,
  // only with no path.
  const engine::Sprite missing = store.LoadSprite("Images/Icons/none");
  EXPECT_TRUE(missing->path.empty()) << "a placeholder, not a failure";
  EXPECT_TRUE(store.LoadSprite("Images/Icons/../../../secret")->path.empty());
  EXPECT_TRUE(log.Contains("Refused resource name"));
}

// The static Application calls and engine.app() are two ways to the same services, so the test
// sets through one and reads through the other.
TEST_F(EngineTest, AppServicesKeepTheirSettingsAndOpenOnlyWellFormedLinks) {
  const fs::path dir = fs::temp_directory_path() / ("engine-data-" + std::to_string(::getpid()));
  engine.app().SetPersistentDataPath(dir);
  EXPECT_EQ(engine::Application::persistentDataPath(), dir.string());
  EXPECT_TRUE(fs::is_directory(dir)) << "made on first use";
  fs::remove_all(dir);

  std::vector<std::string> opened;
  // Replacing the opener keeps the test from starting a real browser. It refers to a local vector
  // while the engine belongs to the fixture and lives longer, so no link may be opened during
  // teardown.
  engine.app().urlOpener = [&](const std::string& url) { opened.push_back(url); };
  engine::LogCapture log;
  // Two of the eight links are well formed. The other six have no scheme, hold a line break, start
  // the scheme with a digit or put a space in it; "-h" could also pass for an option of the
  // program that opens links.
  for (const char* url : {"https://example.org/page?a=1&b=2", "market://details?id=com.example.game", "-h", "",
                          "no scheme here", "https://x.org/\na", "1http://x.org", "javascript :x"})
    engine::Application::OpenURL(url);
  EXPECT_THAT(opened, ElementsAre("https://example.org/page?a=1&b=2", "market://details?id=com.example.game"));
  // The service's own list holds the links it let through, not the refused ones.
  EXPECT_EQ(engine.app().openedUrls, opened);
  EXPECT_EQ(log.Count("Refused to open"), 6u);

  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetSleepTimeout(engine::AppServices::NeverSleep);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(engine.app().sleepTimeout, engine::AppServices::NeverSleep);
  EXPECT_EQ(engine::Application::version(), CHOPTAP_APP_VERSION);
  // Quit only raises a flag, so the test carries on after it.
  engine::Application::Quit();
  EXPECT_TRUE(engine.app().quitRequested);
}

TEST(AppServicesTest, DataFolderDefaultsToTheUsersDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned. Below, the old
  // pointer only tells whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (fs::temp_directory_path() / "engine-xdg").c_str(), 1);
  // Made after the variable is set, so that its default folder follows the test's value.
  engine::AppServices app;
  EXPECT_EQ(app.persistentDataPath(), fs::temp_directory_path() / "engine-xdg" / "choptap");
  fs::remove_all(fs::temp_directory_path() / "engine-xdg");
  // A variable that was unset is unset again rather than left empty, so later tests in this
  // process find the environment as it was.
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

TEST(AppServicesTest, ProgramsAreSpawnedWithoutAShell) {
  const fs::path dir = fs::temp_directory_path() / ("engine-spawn-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A shell would cut this name at the semicolon and run the parts in $( ) and backticks.
  const fs::path literal = dir / "a;b $(echo x) `y`";
  ASSERT_TRUE(engine::SpawnDetached({"touch", literal.string()}));
  // The program runs detached, so the file may appear some time after SpawnDetached has returned.
  EXPECT_TRUE(test_support::WaitUntil([&] { return fs::exists(literal); }))
      << "the argument reached the program as one literal name";
  // Exactly one entry shows that the name was not split into several files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
  // A program that cannot be started has to be reported to the caller, as does an empty list,
  // which names no program at all.
  EXPECT_FALSE(engine::SpawnDetached({"/nonexistent/opener"}));
  EXPECT_FALSE(engine::SpawnDetached({}));
  fs::remove_all(dir);
}

// Numbers follow LC_ALL, then LC_NUMERIC, then LANG, as the C library would; an empty variable
// counts as unset.
TEST(LocaleTest, TheNumberLocaleIsTheFirstOfLcAllLcNumericAndLang) {
  const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  // The optional keeps "unset" apart from "set but empty", a difference the restoring loop at the
  // end needs.
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
  }
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* expected;
  };
  // A null pointer means the variable is unset, "" that it is set but empty. In the second row the
  // empty LC_ALL is passed over and LC_NUMERIC decides.
  const Case cases[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"},
      {"", "fr_FR.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"},
      {nullptr, nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.lcAll, c.lcNumeric, c.lang};
    // Every round sets or unsets all three variables, so nothing of the previous row shows
    // through. The values stand in the same order as the names.
    for (size_t i = 0; i < std::size(names); ++i) {
      if (values[i]) ::setenv(names[i], values[i], 1);
      else ::unsetenv(names[i]);
    }
    EXPECT_EQ(engine::NumberLocaleFromEnvironment(), c.expected);
    // A new AppServices for each row, since the environment changes between them.
    EXPECT_EQ(engine::AppServices().numberLocale, c.expected);
  }
  for (size_t i = 0; i < std::size(names); ++i) {
    if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
    else ::unsetenv(names[i]);
  }
}

// The language is read from the front of the name, with or without a country, encoding or "@"
// part. "C" and an empty name count as English, while a language without a value of its own, here
// Japanese, gives Other.
TEST(LocaleTest, SystemLanguageComesFromTheLocaleName) {
  const std::pair<const char*, engine::SystemLanguage> cases[] = {
      {"fr_FR.UTF-8", engine::SystemLanguage::French}, {"de", engine::SystemLanguage::German},
      {"pt_BR", engine::SystemLanguage::Portuguese},   {"ru_RU@cyrillic", engine::SystemLanguage::Russian},
      {"C", engine::SystemLanguage::English},          {"C.UTF-8", engine::SystemLanguage::English},
      {"", engine::SystemLanguage::English},           {"ja_JP.UTF-8", engine::SystemLanguage::Other},
  };
  for (auto [locale, language] : cases) EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
}

TEST_F(EngineTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  engine::LogCapture log;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> ran;
  std::thread worker([&] {
    // The failing work is queued first on purpose: its exception must be logged and must not keep
    // the next item from running.
    engine.Post([] { throw std::runtime_error("referrer failed"); });
    engine.Post([&] { ran.push_back(std::this_thread::get_id() == mainThread ? "on main" : "elsewhere"); });
  });
  // Joining first makes sure both items are queued, so the empty list shows that posting alone
  // runs nothing.
  worker.join();
  EXPECT_TRUE(ran.empty());
  runner.Step();
  EXPECT_THAT(ran, ElementsAre("on main"));
  EXPECT_TRUE(log.Contains("referrer failed"));
}

// After the last frame: answers that queue further work (an open that commits, a commit that
// confirms) are run through until the caller's condition holds, with no frame in between; a
// condition that never holds gives up when the time is out.
TEST_F(EngineTest, PostedWorkRunsOutsideTheFrameUntilTheConditionHolds) {
  // Only posted work touches this list, and it runs on the test's thread, so it needs no lock
  // although another thread does the posting.
  std::vector<std::string> ran;
  std::thread service([&] {
    engine.Post([&] {
      ran.push_back("opened");
      engine.Post([&] { ran.push_back("committed"); });
    });
  });
  const double frameTime = engine.clock().unscaledTime();
  // The condition needs both entries, so work queued by running work must be picked up in the same
  // call. The 30 seconds are an upper limit, not a wait.
  EXPECT_TRUE(engine.RunPostedWorkUntil([&] { return ran.size() == 2; }, 30));
  service.join();
  EXPECT_THAT(ran, ElementsAre("opened", "committed"));
  // An unchanged clock shows that no frame was stepped to get the work done.
  EXPECT_EQ(engine.clock().unscaledTime(), frameTime);
  // With no time allowed and a condition that never holds, the call must come back with false
  // instead of looping.
  EXPECT_FALSE(engine.RunPostedWorkUntil([] { return false; }, 0));
}

TEST_F(EngineTest, PauseResumeAndQuitNoticesReachActiveComponentsOnly) {
  MakeProbed("Awake");
  engine::GameObject* asleep = MakeProbed("Asleep");
  asleep->SetActive(false);
  runner.Step();
  // Throws away the lines from creation and the first frame, so that only the notices are
  // compared.
  journal.Take();
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  engine.NotifyQuit();
  EXPECT_THAT(journal.Take(), ElementsAre("Awake:paused", "Awake:resumed", "Awake:quit"));
}

TEST_F(EngineTest, HeadlessRunnerStepsByTimeAndRefusesAFrameLengthOfZero) {
  // One second in frames of 0.1 s makes 10 frames.
  runner.StepSeconds(1);
  EXPECT_EQ(engine::Time::frameCount(), 10u);
  engine::LogCapture log;
  runner.frameSeconds = 0;
  runner.StepSeconds(1);  // would never reach the end
  // Still 10: the refused call did not step even one frame.
  EXPECT_EQ(engine::Time::frameCount(), 10u);
  EXPECT_TRUE(log.Contains("frame length"));
}

}  // namespace
}  // namespace enginetest
