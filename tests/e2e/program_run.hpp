// Runs of the real program as a separate process: headless, or in a window on a virtual display
// (xvfb-run), with the screenshots it takes read back and checked at known points.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/wait_until.hpp"

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string errors;  // what the program wrote to standard error
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class Picture {
 public:
  explicit Picture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // x, y in pixels from the top-left.
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  size_t DistinctColours() const {
    std::set<int> seen;
    for (int y = 0; y < height(); y += 3)
      for (int x = 0; x < width(); x += 3) {
        const Rgb c = At(x, y);
        seen.insert(c.r << 16 | c.g << 8 | c.b);
      }
    return seen.size();
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 16) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}


// The art the popups are made of: the panel's face and the claim and double buttons.
const Rgb kPanel{255, 247, 230}, kGreen{76, 217, 100}, kOrange{245, 166, 35};

// A known point of a screenshot and the colour it must have there.
struct Point {
  const char* what;
  int x, y;
  Rgb colour;
};
inline void ExpectColours(const Picture& shot, const std::vector<Point>& points) {
  EXPECT_GT(shot.DistinctColours(), 20u) << "a blank picture";
  for (const Point& p : points) {
    const Rgb c = shot.At(p.x, p.y);
    EXPECT_TRUE(Near(c, p.colour)) << p.what << " at " << p.x << "," << p.y << " is " << c.r << "," << c.g << "," << c.b;
  }
}

class Program : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("choptap_e2e_" + std::to_string(getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Runs argv with the test's environment changes, no shell in between.
  // With `stopOnceThere`, the program is sent a termination request once that file exists.
  Result Run(std::vector<std::string> argv, bool withDisplay, const fs::path& stopOnceThere = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view v = *e;
      if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") || v.starts_with("ASAN_OPTIONS=")) continue;
      env.emplace_back(v);
    }
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("SDL_RENDER_DRIVER=software");
    // The display libraries keep a few allocations past exit, which the leak checker would blame
    // on us; our own code's leaks are checked by the headless runs.
    env.push_back(withDisplay ? "ASAN_OPTIONS=detect_leaks=0" : "ASAN_OPTIONS=detect_leaks=1");
    const fs::path errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    Result r;
    pid_t pid = 0;
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);  // relative screenshot paths land in the test's folder
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    fs::current_path(cwd);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return r;
    }
    int status = 0;
    bool ended = false;
    if (!stopOnceThere.empty()) {
      const bool there = test_support::WaitUntil([&] {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        return ended || fs::exists(stopOnceThere);
      });
      if (!there) ADD_FAILURE() << stopOnceThere << " never came";
      if (!ended) kill(pid, SIGTERM);
    }
    if (!ended) waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.errors = ss.str();
    return r;
  }
  Result Headless(std::vector<std::string> options, const fs::path& stopOnceThere = {}) {
    options.insert(options.begin(), {CHOPTAP_BINARY, "--headless", "--data-dir", (dir / "data").string()});
    return Run(options, false, stopOnceThere);
  }
  Result Windowed(std::vector<std::string> options) {
    // Start the search for a free display number at one of our own, so that test programs
    // running side by side do not race for the same one.
    const std::string first = std::to_string(100 + getpid() % 800);
    options.insert(options.begin(), {"xvfb-run", "-a", "-n", first, "-s", "-screen 0 1280x1024x24", CHOPTAP_BINARY,
                                     "--data-dir", (dir / "data").string()});
    return Run(options, true);
  }
  fs::path WriteScript(const std::string& text) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << text;
    return file;
  }

  fs::path dir;
};

}  // namespace e2e
