// The statistics loop of the analytics manager in a whole start-up: once the data is loaded, every
// minute of real time brings an "invoke" request and a save.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/startup_rig.hpp"

namespace {

using namespace startup_test;

size_t Invokes(const Backend& backend) {
  const auto targets = backend.targets();
  return size_t(std::count_if(targets.begin(), targets.end(),
                              [](const std::string& t) { return t.ends_with("&type=invoke"); }));
}

TEST(PeriodicSave, EveryMinuteOfRealTimeSendsAnInvokeAndSaves) {
  // The start-up runs offline: waiting on a backend, it would take as many frames as the wait
  // lasts, and the minute could end before the data is there. The backend then takes the reports.
  Rig rig;
  ASSERT_TRUE(rig.Start());
  ASSERT_LT(rig.engine->clock().unscaledTime(), 1.0);
  Backend backend;
  game::Config::SetBackendUrl(backend.url());
  fs::remove(rig.saveFile());
  rig.runner->frameSeconds = 0.25;
  auto stepTo = [&rig](double seconds) {
    while (rig.engine->clock().unscaledTime() < seconds) rig.runner->Step();
    rig.FlushHttp();
  };

  stepTo(59.5);
  EXPECT_EQ(Invokes(backend), 0u);
  EXPECT_FALSE(fs::exists(rig.saveFile()));
  stepTo(60.5);
  EXPECT_EQ(Invokes(backend), 1u);
  ASSERT_TRUE(fs::exists(rig.saveFile()));
  fs::remove(rig.saveFile());
  stepTo(120.5);
  EXPECT_EQ(Invokes(backend), 2u);
  EXPECT_TRUE(fs::exists(rig.saveFile()));
}

}  // namespace
