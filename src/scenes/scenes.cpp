#include "scenes/scenes.hpp"

#include "data/data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "scenes/loading_screen.hpp"
#include "services/analytics_manager.hpp"
#include "services/initialize_gaming_services.hpp"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  // The first scene: it holds the objects that live for the whole run (the data manager and the
  // analytics manager keep their objects across scene loads; the data manager runs the start-up
  // from here, and the gaming services start here once), and shows the loading screen
  // meanwhile.
  engine.RegisterScene(Boot, [&engine] {
    engine.Create("Boot");
    engine.Create("DataManager")->AddComponent<game::DataManager>();
    engine.Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    engine.Create("InitializeGamingServices")->AddComponent<game::InitializeGamingServices>();
    BuildLoadingScreen(engine);
  });
  engine.RegisterScene(GameScene, [&engine] { BuildGameScene(engine); });
}

}  // namespace scenes
