/*
 * Builds the chainsaw pickup and the animation controller that scales and rocks it. The controller
 * poses one object, Body, which holds both the chainsaw badge and the collected badge, so either
 * moves the same way when shown. A tap calls Activate on the pickup component, which has the
 * animator and both badges to work with. The root starts inactive and is handed to the game loop.
 */
#include "scenes/chainsaw_pickup_builder.hpp"

#include <cmath>

#include "gameplay/chainsaw/chainsaw_controller.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "scenes/pose.hpp"
#include "scenes/widgets.hpp"

namespace scenes {
using namespace engine;
using namespace widgets;

namespace {

constexpr float kTwoPi = 6.2831853f;

// The poses find the object by the name "Body", so it must match the one given in
// BuildChainsawPickup.
void BodyAt(GameObject& pickup, float scale, float rotation = 0) {
  ApplyLook(pickup, "Body", Look{{}, rotation, {scale, scale}});
}

// From nothing to 115 %, then settling at full size.
void AppearPose(GameObject& pickup, float normalizedTime) {
  // The growth takes the first 70 % of the clip: t = 0.35 gives 0.575, t = 0.7 gives 1.15 from
  // either branch, and t = 1 gives 1, the size at which Idle starts.
  const float t = Blend(0, 1, normalizedTime);
  BodyAt(pickup, t < 0.7f ? Blend(0, 1.15f, t / 0.7f) : Blend(1.15f, 1, (t - 0.7f) / 0.3f));
}

void IdlePose(GameObject& pickup, float normalizedTime) {
  // The sine is 0 at both ends of the cycle, so the loop joins without a jump; in between, the
  // scale runs from 0.95 to 1.05 and the tilt from -6 to 6 degrees.
  const float wave = std::sin(CycleTime(normalizedTime) * kTwoPi);
  BodyAt(pickup, 1 + 0.05f * wave, 6 * wave);
}

void ClosingPose(GameObject& pickup, float normalizedTime) { BodyAt(pickup, Blend(1, 0, normalizedTime)); }

}  // namespace

std::shared_ptr<const AnimatorController> ChainsawPickupController() {
  static const auto controller = [] {
    AnimatorBuilder b("ChainsawPickup");
    b.Trigger("Close");
    b.State("Appear", kPickupAppearSeconds).Pose(AppearPose);
    b.State("Idle", 1.f, true).Pose(IdlePose);
    b.State("Closing", kPickupCloseSeconds).Pose(ClosingPose).Event(1.f, "Hide");
    b.Transition("Appear", "Idle").AtEnd();
    // Closing may start from Appear as well as Idle, and it begins at full size whatever size the
    // body had.
    b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
    return b.Build();
  }();
  return controller;
}

void BuildChainsawPickup(Engine& e, const GameSceneParts& parts) {
  GameObject* root = Rect(e, "ChainsawPickup", parts.canvas, {0.5f, 0}, {0, 430}, {360, 400});
  GameObject* body = Fill(e, "Body", root);

  GameObject* chainsaw = Fill(e, "Chainsaw", body);
  auto* pickup = root->AddComponent<game::ChainsawController>();
  Button* button = AddButton(e, "ChainsawButton", chainsaw, kTop, {0, -150}, {300, 300}, "Images/Chainsaw/chainsaw",
                             [pickup] { pickup->Activate(); });
  // Under the button, so a tap on the caption takes the chainsaw too.
  Label* caption = AddTranslatedLabel(e, "ChainsawCaption", &button->gameObject(), {0.5f, 0}, {0, -55}, {360, 90}, 56,
                                      "chainsaw.pickup");
  caption->raycastTarget = true;
  caption->outline = kWorldTextOutline;

  GameObject* collected = Fill(e, "Collected", body);
  AddIcon(e, Rect(e, "CollectedIcon", collected, kTop, {0, -150}, {300, 300}), "Images/Chainsaw/collected");
  collected->SetActive(false);

  auto* animator = root->AddComponent<Animator>();
  animator->SetController(ChainsawPickupController());
  pickup->animator = animator;
  pickup->objectChainsaw = chainsaw;
  pickup->objectCollected = collected;
  root->SetActive(false);
  // If that object carries no GameManager, the pickup is still built but stays hidden, with nobody
  // here to hand it to.
  if (game::GameManager* loop = parts.gameManager->GetComponent<game::GameManager>()) loop->chainsawController = pickup;
}

}  // namespace scenes
