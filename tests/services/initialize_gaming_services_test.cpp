// The start of the gaming-services core: once per object, for the production environment; a start
// that throws reaches the error handler and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless.hpp"
#include "platform/gaming/recording_gaming_services_core.hpp"
#include "platform/service_slot.hpp"
#include "services/initialize_gaming_services.hpp"

namespace {

using game::InitializeGamingServices;

TEST(InitializeGamingServices, StartsTheCoreOnceForProductionAndAsksItsStateOnStart) {
  platform::RecordingGamingServicesCore core;
  platform::ServiceSlot<platform::GamingServicesCore>::Scope slot(core);
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  {
    engine::Engine::BuildScope scope(engine);
    engine.Create("InitializeGamingServices")->AddComponent<InitializeGamingServices>();
  }
  runner.Step(3);
  EXPECT_EQ(core.environments, std::vector<std::string>{"production"});
  EXPECT_EQ(core.stateQueries, 1);
  ASSERT_EQ(core.completions.size(), 1u);
  core.completions[0]();  // the empty success handler, from wherever it is called
}

TEST(InitializeGamingServices, AStartThatThrowsGoesToTheErrorHandler) {
  platform::RecordingGamingServicesCore core;
  core.throwAtStart = "no network";
  platform::ServiceSlot<platform::GamingServicesCore>::Scope slot(core);
  std::vector<std::string> errors;
  bool succeeded = false;
  InitializeGamingServices::Initialize([&] { succeeded = true; }, [&](const std::string& m) { errors.push_back(m); });
  EXPECT_EQ(errors, std::vector<std::string>{"no network"});
  EXPECT_FALSE(succeeded);
}

}  // namespace
