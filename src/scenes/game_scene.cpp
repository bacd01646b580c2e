#include "scenes/game_scene.hpp"

#include "engine/sprite.hpp"

namespace scenes {
using namespace engine;

GameObject* BuildGameScene(Engine& e) {
  GameObject* game = e.Create("Game");
  // The backdrop fills the screen: its size in world units is the screen's in pixels over the
  // camera's pixels per unit.
  GameObject* forest = e.Create("Environment_forest", game);
  auto* backdrop = forest->AddComponent<SpriteRenderer>();
  backdrop->sprite = e.resources().LoadSprite("Images/Backgrounds/forest");
  backdrop->size = {e.screenSize.x / e.pixelsPerUnit, e.screenSize.y / e.pixelsPerUnit};
  backdrop->sortingOrder = -100;
  return game;
}

}  // namespace scenes
