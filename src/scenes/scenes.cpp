#include "scenes/scenes.hpp"

#include "data/data_manager.hpp"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  // The first scene: it holds the objects that live for the whole run. The data manager keeps its
  // object across scene loads and runs the start-up from here.
  engine.RegisterScene(Boot, [&engine] {
    engine.Create("Boot");
    engine.Create("DataManager")->AddComponent<game::DataManager>();
  });
  engine.RegisterScene(GameScene, [&engine] { engine.Create("Game"); });
}

}  // namespace scenes
