#pragma once
// The hero of the game scene: its body, its axe, the animator controller of its swings and his
// speech bubble.
//
// Clip lengths (seconds) and the impact, chosen for how the chopping feels:
//   Idle       1.20  loops; a slow breath.
//   Chop       0.32  one tapped swing: whoosh at 10 %, impact ("Chop") at 25 % = 0.08 s after the
//                    tap, "ChoppingDone" at the end. The impact comes early so that a tap feels
//                    answered at once and taps up to ~12 a second each land before the next tap
//                    restarts the swing.
//   FastChop   0.24  loops while the bool FastChop is set (the first step of a tapping streak):
//                    about 4 swings a second on its own, impact at 25 %.
//   FastChop2  0.16  loops while FastChop2 is set (the second step): about 6 swings a second.
//   Chainsaw   0.40  loops while the bool Chainsaw is set; no events, the chainsaw's own timer
//                    deals its hits. The hero holds the chainsaw ("Saw"), which every other pose
//                    keeps out of sight.
// Every swing clip carries the events "PlayWhooshSound", "Chop" and "ChoppingDone".
#include <memory>
#include <string>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "gameplay/player/player_controller.hpp"
#include "gameplay/player/player_manager.hpp"

namespace scenes {

struct SwingClip {
  const char* state;
  float seconds;
};
inline constexpr SwingClip kChopClip{"Chop", 0.32f};
inline constexpr SwingClip kFastChopClip{"FastChop", 0.24f};
inline constexpr SwingClip kFastChop2Clip{"FastChop2", 0.16f};
inline constexpr float kIdleSeconds = 1.2f;
inline constexpr float kChainsawSeconds = 0.4f;
// Normalized times of the events on every swing clip.
inline constexpr float kWhooshAt = 0.10f;
inline constexpr float kImpactAt = 0.25f;
inline constexpr float kSwingDoneAt = 1.f;

std::shared_ptr<const engine::AnimatorController> HeroAnimatorController();

// Where the hero stands, in world units (left of the enemy, feet on the ground line).
inline constexpr engine::Vector2 kHeroPosition{-0.8f, -1.3f};

// The hero under `parent`: its animator, its controller and the axe it holds, with its looks
// (BuildHeroLooks) beside it.
game::PlayerController* BuildHero(engine::Engine& engine, engine::GameObject* parent);

// Shadows: as many interrupted swings as can be finished at once. Their swing is the tapped
// swing's clip with the same impact ("Chop") and end ("ChoppingDone"), so a shadow handed the
// hero's normalized time hits exactly when the hero would have.
inline constexpr int kShadowCount = 3;
inline constexpr engine::Color kShadowTint{0.55f, 0.6f, 0.75f, 0.45f};
// Picture numbers the content's axes use (0 to 9).
inline constexpr int kAxePictureNumbers = 10;
// The picture of the content's axe `number`, held in the hero's hand; also the forge's axe icon.
std::string AxePictureName(int number);
std::shared_ptr<const engine::AnimatorController> ShadowAnimatorController();

// The PlayerManager under `parent` with its axe pictures and its shadows (inactive until used),
// standing where the hero stands.
game::PlayerManager* BuildHeroLooks(engine::Engine& engine, engine::GameObject* parent);

// The hero's speech bubble on the interface `canvas`, over his head: a body and a tip that take the
// line's colour, the text, and a pop-in and shrink-away animation (trigger "Close"); hidden until
// the hero talks.
inline constexpr float kBubbleAppearSeconds = 0.2f;
inline constexpr float kBubbleShrinkSeconds = 0.25f;
static_assert(kBubbleShrinkSeconds <= game::PlayerController::kBubbleCloseSeconds,
              "the bubble has shrunk away before the hero hides it");
std::shared_ptr<const engine::AnimatorController> HeroBubbleAnimatorController();
void BuildHeroBubble(engine::Engine& engine, engine::GameObject* canvas, game::PlayerController& hero);

}  // namespace scenes
