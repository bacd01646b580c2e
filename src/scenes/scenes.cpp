#include "scenes/scenes.hpp"

#include "data/data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "scenes/loading_screen.hpp"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  // The first scene: it holds the objects that live for the whole run (the data manager keeps its
  // object across scene loads and runs the start-up from here), and shows the loading screen
  // meanwhile.
  engine.RegisterScene(Boot, [&engine] {
    engine.Create("Boot");
    engine.Create("DataManager")->AddComponent<game::DataManager>();
    BuildLoadingScreen(engine);
  });
  engine.RegisterScene(GameScene, [&engine] { BuildGameScene(engine); });
}

}  // namespace scenes
