/*
 * Builds the camera rig and the animation controller that poses it. BuildCamera nests Shake under
 * View under the rig, and the controller's two layers move one of these objects each, so a shake
 * adds to whatever glide is under way. The bool "Upgrade" drives the glide and the trigger "Chop"
 * the shake. A component put on the hero passes its "Chop" message to the rig as "OnChop".
 */
#include "scenes/camera_builder.hpp"

#include <cmath>

#include "engine/world_camera.hpp"
#include "scenes/pose.hpp"

namespace scenes {
using namespace engine;

namespace {

// Eases in and out, so the glide starts and lands softly.
float Smooth(float t) {
  // The curve is flat at both ends: at t = 0.25 it gives 0.0625 * 2.5, about 0.16, and at 0.5
  // exactly 0.5.
  const float x = Blend(0, 1, t);
  return x * x * (3 - 2 * x);
}

void ViewAt(GameObject& camera, float share) {
  ApplyLook(camera, "View", Look{{kUpgradeView.x * share, kUpgradeView.y * share}});
}

// A few fast wobbles that die away within the clip.
void ShakePose(GameObject& camera, float normalizedTime) {
  const float t = Blend(0, 1, normalizedTime);
  const float strength = 0.07f * (1 - t);
  // Three swings sideways against two up and down, both scaled by a strength that reaches 0 at t =
  // 1, so the clip ends where Still rests.
  const float wave = std::sin(t * 6.2831853f * 3);
  ApplyLook(camera, "View/Shake", Look{{strength * wave, strength * 0.6f * std::cos(t * 6.2831853f * 2)}});
}

// Sends "OnChop" to the camera whenever the hero's swing sends its hit ("Chop").
class ChopToCamera : public Component {
 public:
  Ref<GameObject> camera;

 protected:
  void OnCreated() override {
    OnMessage("Chop", [this] {
      if (camera) camera->SendMessage("OnChop");
    });
  }
};

}  // namespace

std::shared_ptr<const AnimatorController> CameraAnimatorController() {
  static const auto controller = [] {
    AnimatorBuilder b("Camera");
    b.Bool("Upgrade").Trigger("Chop");
    b.State("Main", 1.f, true).Pose([](GameObject& o, float) { ViewAt(o, 0); }).Default();
    b.State("ToUpgrade", kUpgradeGlideSeconds).Pose([](GameObject& o, float t) { ViewAt(o, Smooth(t)); });
    b.State("Upgrade", 1.f, true).Pose([](GameObject& o, float) { ViewAt(o, 1); });
    b.State("FromUpgrade", kUpgradeGlideSeconds).Pose([](GameObject& o, float t) { ViewAt(o, 1 - Smooth(t)); });
    // A glide always finishes before the view turns back, so it never jumps.
    b.Transition("Main", "ToUpgrade").WhenBool("Upgrade", true);
    // Taken when the flag dropped during the glide in. ToUpgrade ends at share 1 and FromUpgrade
    // starts at 1 - Smooth(0) = 1, so the two poses meet.
    b.Transition("ToUpgrade", "FromUpgrade").WhenBool("Upgrade", false).AtEnd();
    b.Transition("ToUpgrade", "Upgrade").AtEnd();
    b.Transition("Upgrade", "FromUpgrade").WhenBool("Upgrade", false);
    b.Transition("FromUpgrade", "ToUpgrade").WhenBool("Upgrade", true).AtEnd();
    b.Transition("FromUpgrade", "Main").AtEnd();

    b.Layer("Shake");
    b.State("Still", 1.f, true).Pose([](GameObject& o, float) { ApplyLook(o, "View/Shake", Look{}); }).Default();
    b.State("Chop", kChopShakeSeconds).Pose(ShakePose);
    // A chop during a shake restarts it at full strength.
    b.Transition(AnimatorBuilder::AnyState, "Chop").OnTrigger("Chop").ToSelf();
    b.Transition("Chop", "Still").AtEnd();
    return b.Build();
  }();
  return controller;
}

game::CameraController* BuildCamera(Engine& e, GameObject* parent, game::PlayerController* hero) {
  GameObject* rig = e.Create("Camera", parent);
  GameObject* view = e.Create("View", rig);
  e.Create("Shake", view)->AddComponent<WorldCamera>();
  auto* animator = rig->AddComponent<Animator>();
  animator->SetController(CameraAnimatorController());
  auto* camera = rig->AddComponent<game::CameraController>();
  camera->animator = animator;
  // Without a hero the rig is complete, but no swing reaches it.
  if (hero) hero->gameObject().AddComponent<ChopToCamera>()->camera = rig;
  return camera;
}

}  // namespace scenes
