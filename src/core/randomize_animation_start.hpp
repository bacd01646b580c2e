#pragma once
// Put on an animation state to start it at a random point the first time it is entered on an
// animated object, so that copies of one looping animation do not move in step. Later entries play
// normally.
#include "engine/animator.hpp"

class RandomizeAnimationStart : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

 private:
  bool _started = false;
};
