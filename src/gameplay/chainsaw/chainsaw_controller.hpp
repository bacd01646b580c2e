#pragma once
// The chainsaw pickup of the game screen. The game loop's chainsaw timer shows it; a tap takes the
// chainsaw (CHAINSAW_ACTIVATED, once per showing) and swaps the chainsaw's picture for the
// collected one. Either way the pickup closes `chainsawDisappearTimer` game seconds after it was
// shown: its close animation ends in "Hide", which reports a chainsaw left alone (CHAINSAW_CLOSED)
// and puts the pickup away.
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace game {

class ChainsawController : public engine::Component {
 public:
  // Set in the scene; the controller sits on the pickup's own object, inactive until shown.
  engine::Ref<engine::Animator> animator;  // trigger Close; its close animation sends "Hide"
  engine::Ref<engine::GameObject> objectChainsaw;
  engine::Ref<engine::GameObject> objectCollected;

  void Show();
  void Close();
  void Hide();
  // The pickup's button.
  void Activate();

  bool Activated() const { return _activated; }

 protected:
  void OnCreated() override;

 private:
  engine::Routine CloseAfterItsTime();

  bool _activated = false;
};

}  // namespace game
