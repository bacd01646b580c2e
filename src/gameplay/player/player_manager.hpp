#pragma once
// The game scene's keeper of the hero's looks: it picks the axe picture that belongs to a damage
// value and owns the hero's shadows, which finish the swings the player interrupts.
#include <vector>

#include "core/event_listeners.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "gameplay/player/shadow_controller.hpp"

namespace game {

class PlayerManager : public engine::Component {
 public:
  static inline engine::Ref<PlayerManager> Instance;

  // Set in the scene: the shadows in the order they are taken, and the axe pictures, where
  // `axes[i]` is the picture the content numbers i.
  std::vector<engine::Ref<ShadowController>> shadows;
  std::vector<engine::Sprite> axes;

  // The picture for an axe of this damage: the content's highest threshold not above it (the
  // first picture when none is). Null, with a log line, when the content names a picture the
  // scene does not have: callers then keep the picture they show.
  engine::Sprite GetAxe(double damage) const;
  // Hands an interrupted swing to the first free shadow; with none free the swing is lost.
  void PlayShadow(float normalizedTime);

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void UpdateAxe();
  engine::Sprite Picture(int number) const;
  EventListeners listeners_{*this};
};

}  // namespace game
