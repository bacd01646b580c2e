#pragma once
// A small up-and-down bounce of a picture about where the scene placed it, so that a pointer draws
// the eye to what it points at.
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace scenes {

class PointerBob : public engine::Component {
 public:
  float height = 24;     // canvas units
  float cycleSeconds = 0.8f;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  engine::Vector2 rest_{};
  double phase_ = 0;
};

}  // namespace scenes
