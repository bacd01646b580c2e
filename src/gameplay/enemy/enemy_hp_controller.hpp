#pragma once
// The health bar of the enemy on screen: a filled image and a label "current/maximum".
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class EnemyHPController : public engine::Component {
 public:
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Label> progressText;

  // A health below 0 shows as 0.
  void UpdateData(double cur, double max);
  void Show();
  void Hide();
};

}  // namespace game
