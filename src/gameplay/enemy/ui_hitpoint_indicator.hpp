#pragma once
// One floating damage number. Its own animation shows the number and hides the object at its end;
// the enemy manager lends out only inactive ones.
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIHitpointIndicator : public engine::Component {
 public:
  engine::Ref<engine::Label> textHit;

  // Shows `damage` at the world point (x, y, 0).
  void Setup(std::string damage, engine::Vector2 position);
  void Hide();
  bool IsActive() const { return gameObject().activeSelf(); }

 protected:
  void OnCreated() override;
};

}  // namespace game
