#include "scenes/scenes.hpp"

#include "scenes/loading_screen.hpp"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  // The first scene: it holds the objects that live for the whole run, and shows the loading
  // screen meanwhile.
  engine.RegisterScene(Boot, [&engine] {
    engine.Create("Boot");
    BuildLoadingScreen(engine);
  });
  engine.RegisterScene(GameScene, [&engine] { engine.Create("Game"); });
}

}  // namespace scenes
