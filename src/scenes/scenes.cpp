#include "scenes/scenes.hpp"

#include "data/data_manager.hpp"
#include "scenes/service_pump.hpp"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  // The first scene: it holds the objects that live for the whole run. The data manager keeps its
  // object (with the service pump) across scene loads and runs the start-up from here.
  engine.RegisterScene(Boot, [&engine] {
    engine.Create("Boot");
    engine::GameObject* manager = engine.Create("DataManager");
    manager->AddComponent<ServicePump>();
    manager->AddComponent<game::DataManager>();
  });
  engine.RegisterScene(GameScene, [&engine] { engine.Create("Game"); });
}

}  // namespace scenes
