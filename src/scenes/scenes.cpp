#include "scenes/scenes.hpp"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
  // The first scene: it holds the objects that live for the whole run.
  engine.RegisterScene(Boot, [&engine] { engine.Create("Boot"); });
  engine.RegisterScene(GameScene, [&engine] { engine.Create("Game"); });
}

}  // namespace scenes
