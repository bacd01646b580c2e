/*
 * Copies the object's world x and y into the engine's camera, dropping z.
 */
#include "engine/world_camera.hpp"

#include "engine/engine.hpp"

namespace engine {

void WorldCamera::Follow() {
  const Vector3 at = transform().position();
  Engine::current().cameraPosition = {at.x, at.y};
}

}  // namespace engine
