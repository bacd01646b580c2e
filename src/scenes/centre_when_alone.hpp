#pragma once
// Keeps a button in the middle of its row while the button beside it is hidden, and at its own
// place beside it while that one shows (the forge's button, when the free luck is not offered).
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace scenes {

class CentreWhenAlone : public engine::Component {
 public:
  engine::Ref<engine::GameObject> partner;
  float besideX = 0;  // the anchored x beside the partner
  float aloneX = 0;   // the anchored x alone

 protected:
  // Every frame while active: follows whether the partner shows.
  void OnUpdate() override;
};

}  // namespace scenes
