#pragma once
// The tutorial's panel: a pointer that shows where to tap, a text box, the hero's speech bubble and
// the finish buttons. The manager shows a step on it; the upgrade and forge screens move its
// pointer and change its text while their step runs. It sits on an object that stays active, so
// that its one-frame routine can always start; `panel` is the part that is shown and hidden.
#include <optional>
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/ui/widgets.hpp"
#include "tutorial/tutorial_step.hpp"

namespace game {

class TutorialController : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> description;               // the text box
  engine::Ref<engine::GameObject> descriptionObject;
  engine::Ref<engine::Label> descriptionGrolmSpeaks;    // the hero's speech bubble
  engine::Ref<engine::GameObject> descriptionGrolmSpeaksObject;
  engine::Ref<engine::GameObject> buttonFinish, button;  // shown only for steps that finish by a tap
  engine::Ref<engine::GameObject> pointerUI;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> _tutorialRect;  // the anchored part of the panel

  void Setup(const TutorialStep& step);
  // The step's text into the speech bubble.
  void SetTranslations();
  void UpdatePosition(TutorialPosition position);
  // Into the bubble (shown one frame later) or into the box.
  void SetDescription(const std::string& desc, bool bubbleGrolmSpeaks);
  void HideDescription();
  void MovePointer(engine::Vector3 worldPosition);
  void ShowPointer();
  void HidePointer();
  void ShowTutorial();
  void HideTutorial();
  // The finish button.
  void FinishStep();
  // Kept for the scene; they change nothing that is shown.
  void IncTarget() {}
  void DecreaseTarget() {}
  void SetTargetStep(int /*targetStep*/) {}
  void PlacePointer() {}

  const std::optional<TutorialStep>& step() const { return _step; }

 private:
  engine::Routine DelayGrolmSpeaks();

  std::optional<TutorialStep> _step;
};

}  // namespace game
