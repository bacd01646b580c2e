#include "core/randomize_animation_start.hpp"

#include "engine/random.hpp"

void RandomizeAnimationStart::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                           int /*layer: the start is always replayed on layer 0*/) {
  if (_started) return;
  // The draw runs up to the state's length in seconds, used as a normalised time: a state longer
  // than a second may start in a later cycle, a shorter one within the first part of its cycle.
  const float start = engine::Random::Range(0.f, state.length);
  animator.Play(state.fullPathHash, 0, start);
  _started = true;
}
