#pragma once
// An afterimage of the hero that finishes a swing the player cut short by tapping again: it plays
// the rest of the swing from where the hero was, deals the hit if the impact is still ahead, and
// hides itself at the swing's end, which frees it for the next interrupted swing.
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"

namespace game {

class ShadowController : public engine::Component {
 public:
  // Set in the scene: a state `Chop` on layer 0 with the events "Chop" and "ChoppingDone".
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> axe;

  bool IsActive() const { return gameObject().activeSelf(); }
  // Shows the shadow and plays the swing from `normalizedTime`.
  void Setup(float normalizedTime);
  void UpdateAxe(const engine::Sprite& sprite);
  // The swing's hit; a shadow never deals a chainsaw hit.
  void Chop();
  void ChoppingDone();

 protected:
  void OnCreated() override;
};

}  // namespace game
