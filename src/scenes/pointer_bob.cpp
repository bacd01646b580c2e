#include "scenes/pointer_bob.hpp"

#include <cmath>
#include <numbers>

#include "engine/time.hpp"

namespace scenes {

void PointerBob::OnCreated() { rest_ = transform().anchoredPosition(); }

void PointerBob::OnUpdate() {
  phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime() / double(cycleSeconds), 1.0);
  // Away from the target and back: the fingertip touches it once a cycle.
  const float lift = height * float(std::fabs(std::sin(phase_ * std::numbers::pi)));
  transform().SetAnchoredPosition({rest_.x, rest_.y - lift});
}

}  // namespace scenes
