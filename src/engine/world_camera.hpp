#pragma once
// Puts the world camera where its object is: once a frame, and when it is enabled, the engine's
// camera position becomes the object's world position. Animating that object (or its parents)
// animates the view; the interface canvases stay where they are.
//
// The copy runs with the components' updates, before the animators of the frame, so a pose set by
// an animation shows one frame later.
#include "engine/object.hpp"

namespace engine {

class WorldCamera : public Component {
 protected:
  void OnEnabled() override { Follow(); }
  void OnUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace engine
